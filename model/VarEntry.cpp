#include "VarEntry.h"

VarEntry LoadVarEntry(const VarRecord&) { return {}; }
std::string AddrRangeCaption(int, uint16_t, uint16_t) { return {}; }
VarCheck CheckVarEntry(const VarEntry&, const Project&, uint16_t, uint16_t, int) { return {}; }
void StoreVarEntry(const VarEntry&, int32_t, VarRecord&) {}
bool PartNameCharAllowed(uint8_t) { return false; }
