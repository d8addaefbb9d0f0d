#pragma once
#include "engine/enginemodule.h"

#include <QObject>

// The module's entry: the program finds it by its interface and its version
// (the metadata's "version", the client's own).
class EnginePlugin : public QObject, public EngineModule
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID LORVANE_ENGINE_MODULE_IID FILE "engineplugin.json")
    Q_INTERFACES(EngineModule)
public:
    std::unique_ptr<EngineClient> start(const LauncherFrame &launcher, ClientPorts ports,
                                        bool softwareRenderer) override;
};
