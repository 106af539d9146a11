/*
 * Builds linear tweens for typing a text and for moving a transform along points, and hands the
 * tween back to the caller. Callbacks are copied into the tween's lambdas and run through Notify.
 * A null target is logged and yields an empty handle, with no callback notified.
 */
#include "core/view/ToolsTween.h"

#include "core/helpers/ToolsNotify.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/UIText.h"

#include <utility>

namespace Tools
{

engine::TweenHandle DOText(engine::UIText* target, std::string content, float duration,
                           engine::Action<> finish, engine::Action<> updateCallBack, bool richTextEnabled,
                           engine::ScrambleMode scrambleMode, std::string scrambleChars)
{
    if (target == nullptr)
    {
        engine::Log::Error("Tools.DOText: no text");
        return {};
    }
    // Both lambdas hold the raw target pointer, so the text must outlive the tween or the tween
    // must be killed first.
    engine::TweenHandle tween =
        engine::DoText([target] { return target->Text(); },
                       [target, updateCallBack](std::string text)
                       {
                           if (text.compare(target->Text()) == 0) return;
                           // Notified before SetText, so a callback that reads the target still
                           // sees the old text.
                           Notify(updateCallBack);
                           target->SetText(std::move(text));
                       },
                       std::move(content), duration, richTextEnabled, scrambleMode, std::move(scrambleChars));
    tween.SetTarget(target).SetEase(engine::Ease::Linear).OnComplete([finish] { Notify(finish); });
    return tween;
}

engine::TweenHandle MovePath(engine::Transform* self, std::vector<engine::Vector3> path,
                             engine::Action<> finishCallBack, float speed)
{
    if (self == nullptr)
    {
        engine::Log::Error("Tools.MovePath: no transform");
        return {};
    }
    // Computed before path is moved from on the next line. Speed is seconds per point, whatever
    // the distance: 4 points at 0.5 take 2 seconds, and a larger speed moves slower.
    const float duration = static_cast<float>(path.size()) * speed;
    engine::TweenHandle tween = engine::DoPath(self, std::move(path), duration);
    tween.SetEase(engine::Ease::Linear).OnComplete([finishCallBack] { Notify(finishCallBack); });
    return tween;
}

} // namespace Tools
