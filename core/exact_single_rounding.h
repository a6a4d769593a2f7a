#pragma once
// Include last, in source files only. The single-precision model rounds to
// float at exactly the values it stores; the rest of each expression is
// formed in double. GCC 12's vectoriser drops such a double -> float -> double
// round trip when it packs a loop or a group of statements into vector
// instructions, which changes single-precision results by a few units in the
// last place. Keeping these functions scalar keeps every rounding where the
// source puts it.

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("no-tree-vectorize")
#endif
