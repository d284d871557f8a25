/** @file
 *  zidezor, the core library beside zeps: allocation, alignment, processor queries and denormal modes.
 *  Every function may be called from any thread. */
#ifndef ZIDEZOR_H
#define ZIDEZOR_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/** @name Allocation
 *  @return a block aligned to 64 bytes, or null when size < 1 or memory is short.
 *  @{ */
void* zepMalloc(int size);
void* zepMalloc_L(int64_t size);
/** @} */

/** Releases a block from zepMalloc() or zepMalloc_L(). Accepts null. */
void zepFree(void* block);

/** @return the first address at or after `pointer` that is a multiple of `alignment`, a power of two. */
void* zepAlignPtr(void* pointer, int alignment);

/** Stores the size in bytes of the processor's largest cache.
 *  @return 0, or nonzero with nothing stored when `size` is null or the processor does not tell. */
int zepGetMaxCacheSizeB(int* size);

/** Masks for ownGetFeature(). */
enum { ZepFeatureHalfConversion = 0x4000 /**< The processor converts between half and single precision. */ };

/** @return nonzero when the processor has every feature in `mask`. */
int ownGetFeature(uint64_t mask);

/** @name Denormal modes
 *  Turn a mode of the calling thread on (nonzero) or off (0).
 *  @return 0.
 *  @{ */
int zepSetFlushToZero(int on);
int zepSetDenormAreZeros(int on);
/** @} */

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
