#pragma once
// Dormant hook of a web game portal's statistics and scores. This desktop game never
// loads the portal's interface, so submissions do nothing; the hook is kept so the
// main game class can make it as it always did.

#include "engine/Object.hpp"
#include <memory>
#include <string>

namespace game {

class Zentrova : public engine::Object {
    EF_CLASS(Zentrova, "game.foundation.Zentrova")
    // What a loaded portal offers.
    class Api : public engine::Object {
    public:
        virtual ~Api() = default;
        virtual void connect() = 0;
        virtual void submitStat(const std::string& name, double value) = 0;
        virtual void submitScore(double score, const std::string& mode) = 0;
    };

    virtual ~Zentrova() = default;

    // The portal's interface; null in this game.
    std::shared_ptr<Api> zentrova;

    virtual void SubmitStat(const std::string& name, double value);
    virtual void SubmitScore(double score, const std::string& mode);
    // Takes up a loaded interface and connects it; any error leaves the hook inert.
    virtual void OnLoadComplete(std::shared_ptr<Api> content);

    const engine::PropertyTable& propertyTable() const override;
};

} // namespace game
