// Must not compile: the files module sees no Qt header.
#include <QString>
