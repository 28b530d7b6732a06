#pragma once
// Report of an internal inconsistency: a modal box naming the source and line.
// The caller leaves its object unchanged and returns its failure value.
void InternalError(const char* source, int line);
