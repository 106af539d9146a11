/*
 * Keeps a text in step with the current language. Enabling, a new id and the language event all
 * end in OnLanguageChange, which makes sure Init has run and then applies caption, font, material
 * and gradient. The template's settings are read by the function given to the registry.
 */
#include "ui/text/MyText.h"

#include "core/events/EventManager.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateSettings.h"
#include "engine/ui/UIContent.h"

void MyText::Init()
{
    // Start and each OnLanguageChange call this, so the flag prevents a second subscription and
    // keeps the gradient switch as first read.
    if (m_Initialized) return;
    m_ColorGradient = EnableVertexGradient();
    m_LanguageChangeEvent = LumoFrameWork::EventManager::LanguageChangeEvent.Connect(
        engine::Action<>(this, &MyText::OnLanguageChange));
    m_Initialized = true;
}

void MyText::Start()
{
    Init();
}

void MyText::OnEnable()
{
    engine::UIText::OnEnable();
    OnLanguageChange();
}

void MyText::OnDestroy()
{
    engine::UIText::OnDestroy();
    m_LanguageChangeEvent.Disconnect();
}

void MyText::SetLanguageId(std::int32_t id)
{
    m_LanguageId = id;
    OnLanguageChange();
}

void MyText::OnLanguageChange()
{
    Init();
    // Until the table is in and a language chosen, a caption keeps the text its template gives
    // (the loading view's retry shows before then).
    const bool languageReady =
        LanguageMgr::RowCount() > 0 && LanguageMgr::current() != LanguageMgr::LanguageType::DEFAULT;
    // With id 0 the caption set by code is left alone, but font and material below still follow
    // the language.
    if (m_LanguageId != 0 && languageReady) SetText(LanguageMgr::GetLocalizedString(m_LanguageId));
    if (auto font = LanguageMgr::GetFontAsset()) SetFontAsset(std::move(font));
    // A material that has not loaded yet is skipped.
    if (auto material = LanguageMgr::GetFontMaterial(m_MaterialType)) SetMaterial(std::move(material));
    // Puts the authored switch back after the font and material have been changed.
    SetEnableVertexGradient(m_ColorGradient);
}

void MyText::Register()
{
    engine::ComponentRegistry::Register<MyText>(
        "MyText",
        [](MyText& text, const engine::TemplateSettings& s, engine::TemplateRefs& refs)
        {
            engine::UIContent::ApplyText(text, s, refs);
            text.m_LanguageId = s.GetInt("m_LanguageId", text.m_LanguageId);
            const int material = s.GetInt("m_MaterialType", static_cast<int>(text.m_MaterialType));
            // A value outside the range, such as -1, is reported and the text keeps the material
            // type it had.
            if (material >= 0 && material <= static_cast<int>(LanguageMgr::MaterialType::SDFShadow))
                text.m_MaterialType = static_cast<LanguageMgr::MaterialType>(material);
            else
                s.ReportWrongType("m_MaterialType", "a material type 0 to 7");
        });
}
