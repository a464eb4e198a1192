// Backward: the lower folder reaches up to one that builds on it (directly and nested).
// clang-format off
#pragma once
#include "high/Upper.h"
  #  include "high/deep/Deepest.h"
