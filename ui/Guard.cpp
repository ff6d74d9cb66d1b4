#include "Guard.h"

#include <exception>

#include "Gbk.h"
#include "Prompter.h"
#include "StrictInt.h"

void RunGuarded(Prompter& prompter, const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const ConvertError& e) {
        // The offending text is GBK, as typed into the box.
        prompter.Error(FromGbk(Gbk(e.what())) + QLatin1Char('.'), AppTitle());
    } catch (const std::exception& e) {
        prompter.Error(QString::fromLocal8Bit(e.what()), AppTitle());
    }
}
