#include "decaydata/RNXData.h"

bool RNXDataBuiltIn() {
#ifdef KDV_HAVE_RNXDATA
  return true;
#else
  return false;
#endif
}
