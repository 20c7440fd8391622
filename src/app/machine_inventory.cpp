#include "app/machine_inventory.h"

#include <QGuiApplication>
#include <QScreen>

#include "audio/backends/backend_system.h"
#include "cowork/inventory.h"

namespace tvx {

Json application_screens() {
  Json screens = Json::array();
  const QList<QScreen*> list = QGuiApplication::screens();
  for (qsizetype i = 0; i < list.size(); ++i) {
    const QRect geometry = list.at(i)->geometry();
    Json entry = Json::object();
    entry["index"] = static_cast<int>(i);
    entry["name"] = list.at(i)->name().toStdString();
    entry["w"] = geometry.width();
    entry["h"] = geometry.height();
    screens.push_back(std::move(entry));
  }
  return screens;
}

MachineInventory::MachineInventory()
    // The devices' own back-end, beside the engines': both list through the process's
    // one JACK client and one PortAudio state, so the indexes are the engines'.
    : MachineInventory(std::make_shared<SystemAudioBackend>(SystemAudioBackend::Options{.defer_start = true})) {}

MachineInventory::MachineInventory(std::shared_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
  set_screen_provider(application_screens);
  set_inventory_audio_backend(backend_.get());
}

MachineInventory::~MachineInventory() {
  set_inventory_audio_backend(nullptr);
  set_screen_provider({});
}

}  // namespace tvx
