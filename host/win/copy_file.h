// Copying a file, as the Windows call does it.
#pragma once

#include "host/text/host_text.h"
#include "host/win/win_shim.h"

// Copies the file `existing` to `newName` (paths in the build's text), the
// copy taking the source's permissions. FALSE, with `newName` untouched, when
// `existing` is not a readable regular file, when both name the same file,
// when `failIfExists` is set and `newName` exists, or when writing fails: a
// copy appears whole or not at all.
BOOL CopyFile(const TextChar* existing, const TextChar* newName, BOOL failIfExists);
