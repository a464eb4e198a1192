#include "ui/InstantiateHelper.h"
