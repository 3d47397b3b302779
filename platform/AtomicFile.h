// Files that replace their old version as a whole. fopenAtomic writes to a
// hidden temporary file beside the target; fcloseAtomic flushes it to the
// storage and renames it over the target, so a reader sees either the old
// file or the new one, never a part: a write interrupted before fcloseAtomic
// (or given up with fabandonAtomic) leaves the old file whole.
#pragma once

#include <cstdio>

// mode: "w" starts empty; "a" starts with the old content and appends; "r+"
// starts with the old content (which must exist) and writes anywhere. "b" and
// "+" may be added as for fopen. Null on failure (errno set), also for a
// read-only mode.
FILE* fopenAtomic(char const* path, char const* mode);
// 0 when the new content is in place of the old file; EOF when the stream is
// null, not from fopenAtomic, or the content could not be written, flushed
// or renamed (then the old file is unchanged). The stream is closed in every
// case.
int fcloseAtomic(FILE* stream);
// Closes the stream and deletes its temporary file; the old file stays as it
// was. 0, or EOF for a stream that is null or not from fopenAtomic.
int fabandonAtomic(FILE* stream);
