#pragma once

// Stand-ins for the reward-ad gate of the panels: each lists the ads asked for ("page/tag").

#include "engine/core/Action.h"
#include "ui/panels/IPanelAdGate.h"

#include <string>
#include <utility>
#include <vector>

namespace panels_test
{

// Answers at once, as told.
class AnsweringAdGate final : public IPanelAdGate
{
public:
    void PlayRewardAd(const std::string& page, const std::string& tag, engine::Action<bool> payCbk) override
    {
        asked.push_back(page + "/" + tag);
        if (payCbk) payCbk(answer);
    }

    bool answer = true;
    std::vector<std::string> asked;
};

// Keeps the answer until the test gives it, as the real gate answers later.
class HeldAdGate final : public IPanelAdGate
{
public:
    void PlayRewardAd(const std::string& page, const std::string& tag, engine::Action<bool> payCbk) override
    {
        asked.push_back(page + "/" + tag);
        pending = std::move(payCbk);
    }
    void Answer(bool success)
    {
        engine::Action<bool> answer = std::move(pending);
        pending = {};
        if (answer) answer(success);
    }

    std::vector<std::string> asked;
    engine::Action<bool> pending;
};

} // namespace panels_test
