/** @file
 *  Conversion between element types, and byte order. */
#ifndef ZEPS_CONVERT_H
#define ZEPS_CONVERT_H

#include "types.h"

ZEPS_BEGIN_DECLS

ZEPS_END_DECLS

#endif
