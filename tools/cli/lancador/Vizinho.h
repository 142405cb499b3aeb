#pragma once
// For the command-line programs that load no Qt: where this program lives, and becoming another
// program of the same folder.

// The folder this program was started from, with the links in /usr/bin resolved; null, having said
// why on standard error, when it cannot be told.
const char *pastaPropria();

// Becomes `programa` of this program's folder with the same arguments. Returns only when that
// fails, having said why on standard error, with the exit code of a usage error (2).
int tornarSeVizinho(const char *programa, char **argv);
