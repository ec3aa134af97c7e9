// Must not compile: the core sees no header of the files module above it.
#include "files/holidaylist.h"
