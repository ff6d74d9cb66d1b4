#include "FontConfigLoad.h"

// Windows has its own font database, which Qt reads when first asked.
FontConfigLoad::FontConfigLoad() = default;

FontConfigLoad::~FontConfigLoad() = default;

void FontConfigLoad::Wait()
{
}
