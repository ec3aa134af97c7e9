#include "store/savedate.h"
