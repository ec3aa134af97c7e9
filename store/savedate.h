#pragma once
// Placeholder until the saved-dates record lands.
