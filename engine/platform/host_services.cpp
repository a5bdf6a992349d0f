/*
 * Holds the one registered host pointer in an atomic; a later registration replaces the earlier.
 */
#include "engine/platform/host_services.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<HostServices*> registered{nullptr};
}

void setHostServices(HostServices* services) { registered.store(services); }
HostServices* hostServices() { return registered.load(); }

}  // namespace engine
