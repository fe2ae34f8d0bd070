#pragma once
// Qt properties over published ones: a control class declares a Q_PROPERTY for a published
// property with one of the accessor macros below, and reading and writing it go through the
// property's description, so a value set from Qt (uic code, a .ui loader, a style of code that
// calls setProperty) takes the same setter a form file's value takes, and a reset gives the
// declared default. Values are held as a Designer form holds them: integers and booleans as
// such, strings as text, colours as their names ("clTeal") or "$" and eight hex digits.

#include <QString>
#include <cstdint>
#include <optional>
#include <string>

#include "ombrel/platform/properties/Codecs.h"

namespace vcl {

class TComponent;
struct TPropInfo;

namespace qtprops {

// The text a string or colour property shows on the Qt side, from its written value; and the
// written value of such text, nothing for text that is no value of the kind (an unknown colour
// name). The Qt properties below and the Designer plugin both convert through these.
QString TextOf(const TPropInfo& p, const TValue& written);
std::optional<TValue> WrittenOf(const TPropInfo& p, const std::string& text);

int64_t Number(const TComponent& component, const char* published);
void SetNumber(TComponent& component, const char* published, int64_t value);
QString Text(const TComponent& component, const char* published);
// Text that is no value of the property's kind (an unknown colour name) changes nothing and
// returns false.
bool SetText(TComponent& component, const char* published, const QString& text);
// Back to the declared default; nothing for a property without one.
void Reset(TComponent& component, const char* published);

}  // namespace qtprops
}  // namespace vcl

// Accessors get_<Qt name>, set_<Qt name> and reset_<Qt name> for a Q_PROPERTY of that name.
#define OMBREL_QT_NUMBER_ACCESSORS(type, qtName, published)                                            \
    type get_##qtName() const { return static_cast<type>(::vcl::qtprops::Number(*this, published)); } \
    void set_##qtName(type value) { ::vcl::qtprops::SetNumber(*this, published, static_cast<int64_t>(value)); } \
    void reset_##qtName() { ::vcl::qtprops::Reset(*this, published); }
#define OMBREL_QT_TEXT_ACCESSORS(qtName, published)                                            \
    QString get_##qtName() const { return ::vcl::qtprops::Text(*this, published); }            \
    void set_##qtName(const QString& value) { ::vcl::qtprops::SetText(*this, published, value); } \
    void reset_##qtName() { ::vcl::qtprops::Reset(*this, published); }

// A set held as a Q_FLAG type whose flags are the set's bits.
#define OMBREL_QT_SET_ACCESSORS(type, qtName, published)                                                  \
    type get_##qtName() const { return type::fromInt(static_cast<int>(::vcl::qtprops::Number(*this, published))); } \
    void set_##qtName(type value) { ::vcl::qtprops::SetNumber(*this, published, value.toInt()); }        \
    void reset_##qtName() { ::vcl::qtprops::Reset(*this, published); }

// The font's sub-properties that the bar's classes publish (their Q_PROPERTY lines are
// written out in each class: moc reads them there).
#define OMBREL_QT_FONT_ACCESSORS                         \
    OMBREL_QT_TEXT_ACCESSORS(Font_Color, "Font.Color")   \
    OMBREL_QT_TEXT_ACCESSORS(Font_Name, "Font.Name")     \
    OMBREL_QT_NUMBER_ACCESSORS(int, Font_Size, "Font.Size")      \
    OMBREL_QT_SET_ACCESSORS(::vcl::TControl::Font_StyleSet, Font_Style, "Font.Style")
