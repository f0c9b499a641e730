/* Compiles the public header alone as C99. */
#include "tarnlib.h"
int tarnlib_header_compiles_as_c;
