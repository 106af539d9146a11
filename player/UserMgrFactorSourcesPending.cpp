// Factor sources whose areas are not built yet: each answers 0 until its area defines it in
// its own source and removes it from here.
#include "player/UserMgr.h"
