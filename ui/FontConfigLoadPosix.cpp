#include "FontConfigLoad.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

FontConfigLoad::FontConfigLoad()
{
    try {
        // Qt's own FcInit then finds the configuration there.
        thread_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
    }
}

FontConfigLoad::~FontConfigLoad()
{
    Wait();
}

void FontConfigLoad::Wait()
{
    if (thread_.joinable())
        thread_.join();
}
