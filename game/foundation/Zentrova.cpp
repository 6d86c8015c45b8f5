#include "game/foundation/Zentrova.hpp"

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
        zentrova = nullptr;
    }
}

} // namespace game
