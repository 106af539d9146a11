#pragma once

#include "engine/core/Math.h"

#include <memory>
#include <string_view>

namespace engine
{
class Material;
class Transform;
class UIText;
} // namespace engine

// Greying widgets and finding words in laid-out texts.
namespace Tools
{

// The shared grey material (shader "UI/Gray"), made on first use.
const std::shared_ptr<engine::Material>& GrayGayMaterial();

// Every image and text on the transform's own object (not its children) gets the grey material,
// or back its default one.
void UIGray(engine::Transform* trans, bool isGray);

// World position of the centre of the character where targStr starts in the text's content
// (ordinal search; the index counts the content's characters, tags included). Zero when the
// word is not there or lies beyond the laid-out characters.
engine::Vector3 GetPosAtTextCharIndex(engine::UIText* text, std::string_view targStr);

} // namespace Tools
