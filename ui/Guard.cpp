#include "Guard.h"

#include <exception>

#include "Prompter.h"
#include "StrictInt.h"

void RunGuarded(Prompter& prompter, const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const ConvertError& e) {
        prompter.Error(QString::fromStdString(e.what()) + QLatin1Char('.'), AppTitle());
    } catch (const std::exception& e) {
        prompter.Error(QString::fromLocal8Bit(e.what()), AppTitle());
    }
}
