/*
 * Forwards stats and scores to a portal interface only while one is held, and takes one up through
 * OnLoadComplete or through a write of the "zentrova" property. An interface whose connect throws
 * a std::exception is dropped, so later submissions do nothing.
 */
#include "game/foundation/Zentrova.hpp"

#include "engine/PropertyTable.hpp"
#include "game/foundation/ComputedMember.hpp"

#include <exception>

namespace game {

void Zentrova::SubmitStat(const std::string& name, double value) {
    if (zentrova) zentrova->submitStat(name, value);
}

void Zentrova::SubmitScore(double score, const std::string& mode) {
    if (zentrova) zentrova->submitScore(score, mode);
}

void Zentrova::OnLoadComplete(std::shared_ptr<Api> content) {
    try {
        zentrova = std::move(content);
        if (zentrova) zentrova->connect();
    } catch (const std::exception&) {
        // Clearing the pointer is what turns the submit calls into no-ops; a null content is
        // stored without any connect.
        zentrova = nullptr;
    }
}

// Writing the interface takes it up as a load would: connected, or dropped when it
// fails.
const engine::PropertyTable& Zentrova::propertyTable() const {
    using T = Zentrova;
    // Reading the property gives back the held pointer.
    static const engine::PropertyTable table(engine::Object::propertyTable(), {
        computedMember<T, std::shared_ptr<Api>>(
            "zentrova", [](const T& z) { return z.zentrova; },
            [](T& z, std::shared_ptr<Api> api) { z.OnLoadComplete(std::move(api)); }),
    });
    return table;
}

} // namespace game
