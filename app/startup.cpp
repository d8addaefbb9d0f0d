#include "app/startup.h"

#include "app/application.h"

#include <QString>
#include <exception>

int runGuarded(const std::function<void()> &client)
{
    try {
        client();
    } catch (const std::exception &e) {
        LorvaneApplication::showException(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        LorvaneApplication::showException(QString());
    }
    return 0;
}
