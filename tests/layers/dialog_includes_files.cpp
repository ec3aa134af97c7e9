// Must not compile: the dialog layer reads and writes no file of the
// program's; that is the files module's, which only the window and the
// command line see.
#include "files/safefile.h"
