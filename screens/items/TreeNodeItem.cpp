/*
 * Holds what tree nodes share: binding the line settings, finding the common parts and drawing a
 * state. The order matters: lines must be bound before FindNodeParts, which reads their normal
 * sprite, and that must run before ShowNodeState, which swaps the sprites.
 */
#include "screens/items/TreeNodeItem.h"

#include "core/helpers/GameHelperComponents.h"
#include "engine/content/TemplateRefs.h"
#include "engine/content/TemplateSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIAssetLookup.h"
#include "ui/text/MyText.h"
#include "ui/widgets/small/GrayComp.h"

#include <utility>

void TreeNodeItem::BindLineSettings(TreeNodeItem& item, const engine::TemplateSettings& s,
                                    engine::TemplateRefs& refs)
{
    refs.BindComponents<engine::Image>(
        s, "lines", [&item](std::vector<engine::Image*> images) { item.lines = std::move(images); });
    // The setting is optional; without it yellowLine stays null.
    if (s.Has("yellowLine"))
    {
        const engine::TemplateSettings sprite = s.GetObject("yellowLine");
        item.yellowLine = engine::UIAssetLookup::LoadAtlasSprite(
            sprite.GetString("atlas"), sprite.GetString("sprite"), s.Where("yellowLine"));
    }
}

void TreeNodeItem::FindNodeParts(const engine::Transform* root)
{
    GameHelper::GetILRComponentAtPath(root, "GrayComp", grayComp);
    GameHelper::GetILRComponentAtPath(root, "GrayComp/Icon", icon);
    GameHelper::GetILRComponentAtPath(root, "BgFrame", bgFrame);
    GameHelper::GetILRComponentAtPath(root, "CountTxt", countTxt);
    if (const engine::Transform* mask = root->Find("LockMask")) lockMask = mask->GetGameObject();
    // Emptied first so that a repeated look-up does not append the same frames. Children without
    // an image are skipped, so a state number counts image children only.
    frames.clear();
    if (const engine::Transform* holder = root->Find("Frames"))
        for (const engine::GameObject* child : holder->GetGameObject()->Children())
            if (auto* image = child->GetComponent<engine::Image>()) frames.push_back(image);
    // Taken before any state is drawn, while the line still has its template sprite; the first
    // line's sprite then serves for all of them.
    if (!lines.empty() && lines.front() != nullptr) normalLine = lines.front()->Sprite();
}

void TreeNodeItem::ShowNodeState(int frame)
{
    // With three frames, state 2 takes the third one and state 3 keeps the current background,
    // though it still turns the lines yellow.
    if (bgFrame != nullptr && frame >= 0 && static_cast<std::size_t>(frame) < frames.size())
        bgFrame->SetSprite(frames[static_cast<std::size_t>(frame)]->Sprite());
    // The sprite is set for each state, not just the maxed one, so a node that drops back from
    // maxed gets its normal lines again.
    for (engine::Image* line : lines)
        if (line != nullptr) line->SetSprite(frame == MaxedFrame ? yellowLine : normalLine);
}
