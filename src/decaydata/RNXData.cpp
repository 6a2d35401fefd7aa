/*
 * Reports whether decay-data streams were compiled in, by KDV_HAVE_RNXDATA.
 */
#include "decaydata/RNXData.h"

namespace kdv {

bool RNXDataBuiltIn() {
#ifdef KDV_HAVE_RNXDATA
  return true;
#else
  return false;
#endif
}

}  // namespace kdv
