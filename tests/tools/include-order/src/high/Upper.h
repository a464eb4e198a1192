// Allowed: a folder includes its own files and those of the folders it builds on.
#pragma once
#include "high/Other.h"
#include "low/Lower.h"
#include <vector>
