/* Prints the version record, then fills and copies a vector. */
#include <stdio.h>
#include <zeps.h>

int main(void) {
  enum { len = 8 };
  const LibraryVersion* version = zepsGetLibVersion();
  float filled[len], copied[len];

  printf("%s %s\n", version->libraryName, version->versionText);
  if (zepsSet_32f(0.5f, filled, len) != StatusOk || zepsCopy_32f(filled, copied, len) != StatusOk) return 1;
  for (int i = 0; i < len; ++i) printf("%g%c", copied[i], i + 1 < len ? ' ' : '\n');
  return 0;
}
