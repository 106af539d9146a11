/*
 * Shows one gain tip by setting its icon, text and position and then playing a sequence of fade
 * in, rise and fade out. ShowTips prepares the contents and calls SetupTween for the motion. The
 * tip is hidden through its alpha alone, so the object stays active afterwards. LateUpdate watches
 * m_LastShowTime, a point in real time at which a tip still marked as showing is made transparent.
 */
#include "ui/tips/ItemTipsItem.h"

#include "core/helpers/NumberText.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateRefs.h"
#include "engine/content/TemplateSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "ui/text/MyText.h"

#include <string>

namespace
{

std::string Int(std::int32_t value)
{
    std::string text;
    NumberText::AppendInt(text, value);
    return text;
}

} // namespace

void ItemTipsItem::ShowTips(std::shared_ptr<engine::Sprite> sprite, std::int32_t Count, std::int32_t produce,
                            engine::Vector3 position)
{
    m_LastShowTime = engine::Time::RealtimeSinceStartup() + SafetySeconds;
    GetGameObject()->SetActive(true);
    if (m_Image != nullptr) m_Image->SetSprite(std::move(sprite));
    // With Count 5 and produce 0 the text is "+5"; with produce 2 it is a green "+2" above "+5". A
    // negative produce counts as none.
    if (m_Text != nullptr)
    {
        // Numbers are put in by hand: no text here is ever a format.
        if (produce <= 0)
            m_Text->SetText("+" + Int(Count));
        else
            m_Text->SetText("<color=green>+" + Int(produce) + "</color>\n+" + Int(Count));
    }
    GetTransform()->SetPosition(position);
    SetupTween(position, position + engine::Vector3(0.0f, 1.0f, 0.0f));
}

void ItemTipsItem::SetAlpha(float alpha)
{
    // Without a canvas group there is no fading at all, and SetupTween builds a sequence of the
    // move only.
    if (m_CanvasGroup != nullptr) m_CanvasGroup->SetAlpha(alpha);
}

void ItemTipsItem::SetupTween(engine::Vector3 a, engine::Vector3 b)
{
    // The old sequence must end before a new one is built, as both would drive the same transform
    // and alpha.
    if (m_Sequence.IsActive()) m_Sequence.Kill(true);
    SetAlpha(0.0f);
    engine::Transform* trans = GetTransform();
    m_Sequence = engine::CreateSequence();
    if (m_CanvasGroup != nullptr) m_Sequence.Append(engine::DoFade(m_CanvasGroup, 1.0f, 0.1f));
    // The steps run one after another: 0.1 s in, 0.7 s rising, 0.3 s out, 1.1 s in all and well
    // under SafetySeconds. From(a) makes the rise start at a wherever the transform stands.
    m_Sequence.Append(engine::DoMove(trans, b, 0.7f).From(a));
    if (m_CanvasGroup != nullptr) m_Sequence.Append(engine::DoFade(m_CanvasGroup, 0.0f, 0.3f));
    m_Sequence.SetTarget(this).OnComplete(
        [this]
        {
            SetAlpha(0.0f);
            m_LastShowTime = -1.0;
        });
}

void ItemTipsItem::LateUpdate()
{
    // The test for above 0 leaves out -1, the mark for no deadline. Real time is used, so a
    // changed game time scale does not move the deadline.
    if (m_LastShowTime > 0.0 && m_LastShowTime <= engine::Time::RealtimeSinceStartup())
    {
        m_LastShowTime = -1.0;
        SetAlpha(0.0f);
    }
}

void ItemTipsItem::Register()
{
    engine::ComponentRegistry::Register<ItemTipsItem>(
        "ItemTipsItem",
        [](ItemTipsItem& item, const engine::TemplateSettings& s, engine::TemplateRefs& refs)
        {
            refs.BindComponent<engine::CanvasGroup>(
                s, "m_CanvasGroup", [&item](engine::CanvasGroup* c) { item.m_CanvasGroup = c; });
            refs.BindComponent<engine::RectTransform>(
                s, "m_RectTransform", [&item](engine::RectTransform* c) { item.m_RectTransform = c; });
            refs.BindComponent<engine::Image>(s, "m_Image", [&item](engine::Image* c) { item.m_Image = c; });
            refs.BindComponent<MyText>(s, "m_Text", [&item](MyText* c) { item.m_Text = c; });
        });
}
