// Text that names something (a colour, the expanded group, a font's face) is declared to
// Designer as untranslatable, so the property editor stores it with notr="true"; captions and
// hints stay translatable.

#ifndef OMBREL_NO_DESIGNER_PLUGIN

#include <gtest/gtest.h>

#include <QDomDocument>
#include <QPluginLoader>
#include <QSet>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

namespace {

// The string properties an entry's XML declares to Designer: name -> untranslatable.
std::map<QString, bool> DeclaredStrings(QDesignerCustomWidgetInterface* entry) {
    // If the XML does not parse, the failure is recorded and the empty map returned then fails the
    // caller's comparison too.
    QDomDocument doc;
    EXPECT_TRUE(doc.setContent(entry->domXml())) << entry->domXml().toStdString();
    std::map<QString, bool> specs;
    const QDomNodeList widgets = doc.elementsByTagName(QStringLiteral("customwidget"));
    EXPECT_EQ(widgets.size(), 1);
    for (int i = 0; i < widgets.size(); ++i) {
        const QDomElement w = widgets.at(i).toElement();
        EXPECT_EQ(w.firstChildElement(QStringLiteral("class")).text(), entry->name());
        const QDomNodeList list = w.elementsByTagName(QStringLiteral("stringpropertyspecification"));
        for (int j = 0; j < list.size(); ++j) {
            const QDomElement s = list.at(j).toElement();
            EXPECT_EQ(s.attribute(QStringLiteral("type")), "singleline");
            // A specification without a notr attribute counts as translatable. A name declared
            // twice keeps the last value.
            specs[s.attribute(QStringLiteral("name"))] = s.attribute(QStringLiteral("notr")) == "true";
        }
    }
    return specs;
}

TEST(DesignerUntranslatable, NamesAndColoursAreDeclaredUntranslatableAndCaptionsAreNot) {
    QPluginLoader loader(QStringLiteral(OMBREL_DESIGNER_PLUGIN));
    auto* collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(loader.instance());
    ASSERT_NE(collection, nullptr) << loader.errorString().toStdString();
    // The maps are compared whole, so declaring Caption at all would fail. Captions stay
    // translatable by having no entry here, not by an entry with false.
    const std::map<QString, std::map<QString, bool>> expected{
        {"TOmbrel", {{"Font_Color", true}, {"Font_Name", true}, {"Color", true}, {"ActiveGroup", true}}},
        {"TOmbrelGroup", {{"Font_Color", true}, {"Font_Name", true}}},
        {"TOmbrelButton", {{"Font_Color", true}, {"Font_Name", true}}},
    };
    QSet<QString> seen;
    for (QDesignerCustomWidgetInterface* entry : collection->customWidgets()) {
        auto it = expected.find(entry->name());
        // Must be fatal, as the next line dereferences the iterator.
        ASSERT_NE(it, expected.end()) << entry->name().toStdString();
        EXPECT_EQ(DeclaredStrings(entry), it->second) << entry->name().toStdString();
        // The loop checks only entries that are offered and would pass on an empty list;
        // collecting the names lets the final count prove that all three classes were there, and
        // repeats don't add to it.
        seen.insert(entry->name());
    }
    EXPECT_EQ(seen.size(), 3);
}

}  // namespace

#endif
