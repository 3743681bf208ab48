#include "toolbox/ExitCleanUp.h"

#include <cstdlib>
#include <map>

namespace {

struct Registry {
    std::map<int, std::function<void()>> cleanUps;
    int nextId = 0;
    bool hooked = false;
};

// Made before std::atexit is first called, so it outlives the hook.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

extern "C" void RunCleanUps() {
    Registry& registry = TheRegistry();
    while (!registry.cleanUps.empty()) {
        const auto last = std::prev(registry.cleanUps.end());
        const std::function<void()> cleanUp = std::move(last->second);
        registry.cleanUps.erase(last);
        try {
            if (cleanUp) cleanUp();
        } catch (...) {
            // the process is ending: what cannot be cleaned stays
        }
    }
}

} // namespace

ExitCleanUp::ExitCleanUp(std::function<void()> cleanUp) {
    Registry& registry = TheRegistry();
    if (!registry.hooked) registry.hooked = std::atexit(RunCleanUps) == 0;
    id_ = registry.nextId++;
    registry.cleanUps.emplace(id_, std::move(cleanUp));
}

ExitCleanUp::~ExitCleanUp() {
    TheRegistry().cleanUps.erase(id_);
}
