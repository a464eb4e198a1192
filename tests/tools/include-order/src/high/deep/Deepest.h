// Allowed: the nested folder is a library of its own that builds on its parent.
#pragma once
#include "low/Lower.h"
