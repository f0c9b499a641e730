// Compiles the public header alone as C++.
#include "tarnlib.h"
int tarnlib_header_compiles_as_cpp;
