#include "GbkText.h"

namespace {

KnownUtf8Lookup known = nullptr;

} // namespace

void SetKnownUtf8(KnownUtf8Lookup lookup)
{
    known = lookup;
}

const char* KnownUtf8(const Gbk& text)
{
    return known ? known(text) : nullptr;
}
