/*
 * Writes small XML, sound and image files, hands them to ResLoader, and then asks the global
 * stores for values, effects, sprite frames and animations what they hold. DefaultEnvironment runs
 * before the first test and loads the default manifest, which creates the value store that later
 * manifests add to. The stores and the record of loaded manifests last for the whole process, so
 * the ResLoaderTest cases keep apart by using stems of their own. A typical case writes resources
 * and a manifest for its stem, loads or unloads with section flags, and compares the result with
 * loadedOf.
 */
#include <gtest/gtest.h>

#include "engine/math/geometry.h"
#include "loader_environment.h"
#include "xxx/frame/res/res_loader.h"

using resources_test::animation;
using resources_test::AssetEnvironment;
using resources_test::assets;
using resources_test::hasEffect;
using resources_test::hasFrame;
using resources_test::value;
using resources_test::writeInfo;
using xxx::ResLoader;
using xxx::Value;

namespace {

// The default manifest names the default value file, which creates the store, and loads what
// every screen shares.
class DefaultEnvironment : public AssetEnvironment {
public:
    void SetUp() override {
        AssetEnvironment::SetUp();
        // This file has no namespace attribute, so the value is read as plain "BaseWidth"; files
        // with a namespace are read as "namespace.name".
        writeInfo("Globals.xml", "<V><Value><int name=\"BaseWidth\">800</int></Value></V>");
        writeInfo("DefaultLoad.xml", R"(<Load>
            <Values>Globals.xml</Values>
            <Sounds><Effect>Sounds/shared</Effect></Sounds>
            <Images><Image>Shared/panel.png</Image></Images>
            <Animations><Animation>shared_anim.xml</Animation></Animations>
          </Load>)");
        // The frame is a single image named by its path. A frame out of a sheet is written as the
        // sheet's plist followed by the picture, as in "once/sheet.plist/a.png".
        writeInfo(
            "shared_anim.xml",
            R"(<A><anim name="shared"><frames num="1" delay="0.2"><frame>Shared/panel.png</frame></frames></anim></A>)");
        assets().writeOgg("default/Sounds/shared.ogg");
        assets().writePng("default/Shared/panel.png", 16, 16);
        // Must come last: the manifest and the four files it names have to exist when it is read.
        ResLoader::loadDefaultRes();
    }
};
// Registration happens while globals are initialised, so that SetUp runs before the first test.
// GoogleTest takes ownership and deletes the environment.
auto* const environment = ::testing::AddGlobalTestEnvironment(new DefaultEnvironment);

// A manifest with one entry of every section, each of its own name.
std::string manifestOf(const std::string& stem) {
    // For "once" the entries are once_values.xml, Sounds/once, once/sheet.plist and once_anim.xml.
    // The sound is named without its extension, while the file on disk is once.ogg.
    return "<Load><Values><Value>" + stem + "_values.xml</Value></Values>" + "<Sounds><Effect>Sounds/" +
           stem + "</Effect></Sounds>" + "<Images><Image>" + stem + "/sheet.plist</Image></Images>" +
           "<Animations><Animation>" + stem + "_anim.xml</Animation></Animations></Load>";
}

// The resources named by manifestOf(stem), written, with the animation made of the sheet's frames.
void writeResources(const std::string& stem) {
    // The stem is the namespace, so for "once" the value is found as "once.n".
    writeInfo(stem + "_values.xml",
              "<V namespace=\"" + stem + "\"><Value><int name=\"n\">5</int></Value></V>");
    assets().writeOgg("default/Sounds/" + stem + ".ogg");
    assets().writeSheet("default/" + stem + "/sheet", {"a.png", "b.png"});
    // Frame 0 is a.png and frame 1 is b.png; the tests look at index 1 to see that the order was
    // kept.
    writeInfo(stem + "_anim.xml", "<A><anim name=\"" + stem + "\"><frames num=\"2\" delay=\"0.1\"><frame>" +
                                      stem + "/sheet.plist/a.png</frame><frame>" + stem +
                                      "/sheet.plist/b.png</frame></frames></anim></A>");
}

// The manifest is then known to ResLoader as "<stem>/Load.xml", the name that load, unload and
// isLoaded take.
void writeManifest(const std::string& stem) {
    writeResources(stem);
    writeInfo(stem + "/Load.xml", manifestOf(stem));
}

// One answer for each section, in the order of the flag bits: 1 values, 2 effects, 4 images, 8
// animations. Case{11, {true, true, false, true}} reads as 1 + 2 + 8.
struct Loaded {
    bool values, effect, image, animation;
    bool operator==(const Loaded& other) const {
        return values == other.values && effect == other.effect && image == other.image &&
               animation == other.animation;
    }
};
// GoogleTest uses this for failure messages, which would otherwise show the raw bytes of the
// struct.
std::ostream& operator<<(std::ostream& out, const Loaded& l) {
    return out << "{values " << l.values << ", effect " << l.effect << ", image " << l.image << ", animation "
               << l.animation << "}";
}

// Absent names are an expected answer here, so output to stderr is off during the lookups. It is
// on afterwards, whatever it was before the call.
Loaded loadedOf(const std::string& stem) {
    engine::setLogToStderr(false);
    LogCapture quiet;
    // Frame a.png stands for the whole sheet, and the value n for the whole value file.
    Loaded loaded{Value::get(stem + ".n") != nullptr, hasEffect("Sounds/" + stem),
                  hasFrame(stem + "/sheet.plist/a.png"), animation(stem) != nullptr};
    engine::setLogToStderr(true);
    return loaded;
}

TEST(DefaultManifest, NamesTheValueFileAndLoadsSharedResources) {
    EXPECT_EQ(Value::DEFAULT_XML_FILE, "Globals.xml");
    // ASSERT ends the test here, before the next line could dereference a null pointer.
    ASSERT_NE(value<int>("BaseWidth"), nullptr);
    EXPECT_EQ(*value<int>("BaseWidth"), 800);
    EXPECT_TRUE(hasEffect("Sounds/shared"));
    EXPECT_TRUE(hasFrame("Shared/panel.png"));
    ASSERT_NE(animation("shared"), nullptr);
    // This compares pointers: the animation must hold the very frame object of the cache, which
    // requires the image section to be applied before the animation section.
    EXPECT_EQ(animation("shared")->getFrames().at(0),
              engine::SpriteFrameCache::shared()->spriteFrameByName("Shared/panel.png"));
    // The default manifest is in use but is not recorded, so isLoaded cannot be used to ask
    // whether it was loaded.
    EXPECT_FALSE(ResLoader::isLoaded(ResLoader::DEFAULT_RES));

    // load, unload and preload of the default manifest do nothing.
    ResLoader::load(ResLoader::DEFAULT_RES, 15);
    EXPECT_FALSE(ResLoader::isLoaded(ResLoader::DEFAULT_RES));
    ResLoader::unload(ResLoader::DEFAULT_RES, 15);
    ResLoader::preload(ResLoader::DEFAULT_RES, nullptr);
    EXPECT_TRUE(hasEffect("Sounds/shared"));
    EXPECT_TRUE(hasFrame("Shared/panel.png"));
}

TEST(DefaultManifest, WithoutValuesSectionKeepsTheValueFileName) {
    // Overwrites the default manifest on disk. The file name set by the environment's earlier load
    // is what must survive.
    writeInfo("DefaultLoad.xml", "<Load><Images><Image>Shared/panel.png</Image></Images></Load>");
    ResLoader::loadDefaultRes();
    EXPECT_EQ(Value::DEFAULT_XML_FILE, "Globals.xml");
    // The section exists but holds only blanks, which counts as naming no file: the old name stays
    // and one line is logged.
    writeInfo("DefaultLoad.xml", "<Load><Values>  </Values></Load>");
    LogCapture log;
    ResLoader::loadDefaultRes();
    EXPECT_EQ(Value::DEFAULT_XML_FILE, "Globals.xml");
    // The capture began after the first of the two loads, so the count of 1 belongs to the blank
    // section alone.
    EXPECT_EQ(log.count("names no value file"), 1);
}

TEST(ResLoaderTest, SectionsLoadInOrderAndOnce) {
    writeManifest("once");
    LogCapture log;
    // 15 is 1 + 2 + 4 + 8, which selects all four sections.
    ResLoader::load("once/Load.xml", 15);
    EXPECT_EQ(loadedOf("once"), (Loaded{true, true, true, true}));
    // Images before animations: the animation holds the sheet's frames.
    ASSERT_NE(animation("once"), nullptr);
    EXPECT_EQ(animation("once")->getFrames().at(1),
              engine::SpriteFrameCache::shared()->spriteFrameByName("once/sheet.plist/b.png"));
    EXPECT_TRUE(log.lines().empty());

    // A second load is not even read: the value store would report a repeated file.
    ResLoader::load("once/Load.xml", 15);
    // The capture is still the one opened before the first load, so an empty log covers both
    // calls.
    EXPECT_FALSE(log.contains("no need to load"));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(ResLoader::isLoaded("once/Load.xml"));
}

// The worker's part piece by piece: values, effects, then animation files, one a call; the
// rendering thread's part then applies them as a load at once does.
TEST(ResLoaderTest, BackgroundLoadInPiecesFollowsTheSections) {
    // Only the resources are written by the helper; the manifest is made by hand below because it
    // needs a second value file.
    writeResources("pieces");
    writeInfo("pieces2_values.xml", "<V namespace=\"pieces2\"><Value><int name=\"n\">6</int></Value></V>");
    writeInfo("pieces/Load.xml",
              "<Load><Values><Value>pieces_values.xml</Value><Value>pieces2_values.xml</Value></Values>"
              "<Sounds><Effect>Sounds/pieces</Effect></Sounds><Images><Image>pieces/sheet.plist</Image>"
              "</Images><Animations><Animation>pieces_anim.xml</Animation></Animations></Load>");
    // Reading the manifest and listing the pieces is all that has happened to the values so far:
    // "pieces.n" is still absent further down.
    std::unique_ptr<ResLoader::BackgroundLoad> load = ResLoader::beginBackgroundLoad("pieces/Load.xml", 15);
    ASSERT_TRUE(load->read);
    using Kind = ResLoader::BackgroundLoad::Kind;
    std::vector<std::pair<Kind, std::string>> pieces;
    // The manifest has five entries but yields four pieces, since the image is not among them.
    for (const auto& piece : load->pieces) pieces.emplace_back(piece.kind, piece.name);
    EXPECT_EQ(pieces, (std::vector<std::pair<Kind, std::string>>{{Kind::Value, "pieces_values.xml"},
                                                                 {Kind::Value, "pieces2_values.xml"},
                                                                 {Kind::Effect, "Sounds/pieces"},
                                                                 {Kind::Animation, "pieces_anim.xml"}}));
    EXPECT_EQ(Value::get("pieces.n"), nullptr);
    // The result tells whether the pieces are used up: with four pieces the first three calls
    // return false and the fourth returns true. The first call brings in pieces_values.xml alone.
    EXPECT_FALSE(ResLoader::continueBackgroundLoad(*load));
    EXPECT_NE(Value::get("pieces.n"), nullptr);
    EXPECT_FALSE(ResLoader::continueBackgroundLoad(*load));
    EXPECT_FALSE(ResLoader::continueBackgroundLoad(*load));
    EXPECT_TRUE(hasEffect("Sounds/pieces"));
    // Three calls have done two value files and one effect, so no animation file has been read
    // yet.
    EXPECT_TRUE(load->animations.empty());
    EXPECT_TRUE(ResLoader::continueBackgroundLoad(*load));
    // What was read from the animation file waits in the load object until finishLoad applies it.
    EXPECT_FALSE(load->animations.empty());
    EXPECT_TRUE(ResLoader::continueBackgroundLoad(*load));  // nothing left
    // Using up the pieces does not record the manifest; that comes with finishLoad.
    EXPECT_FALSE(ResLoader::isLoaded("pieces/Load.xml"));
    ResLoader::finishLoad(*load);
    // The sheet's frames are present as well, although no piece named them.
    EXPECT_EQ(loadedOf("pieces"), (Loaded{true, true, true, true}));
    EXPECT_TRUE(ResLoader::isLoaded("pieces/Load.xml"));
    ResLoader::unload("pieces/Load.xml", 15);
}

TEST(ResLoaderTest, FlagsSelectSectionsAndTheFirstLoadDecides) {
    struct Case {
        int flags;
        Loaded loaded;
    };
    int n = 0;
    // Without its images an animation is still registered, with empty frames (each one logged).
    for (const Case& c : {Case{1, {true, false, false, false}}, Case{2, {false, true, false, false}},
                          Case{4, {false, false, true, false}}, Case{12, {false, false, true, true}},
                          Case{11, {true, true, false, true}}, Case{0, {false, false, false, false}}}) {
        // Each case needs a new stem, because a manifest recorded by one case would be skipped by
        // the next. The number is the case's position, so flags 12 uses "flags3".
        std::string stem = "flags" + std::to_string(n++);
        SCOPED_TRACE(c.flags);
        writeManifest(stem);
        ResLoader::load(stem + "/Load.xml", c.flags);
        // Holds for flags 0 too: nothing was loaded, yet the manifest is recorded.
        EXPECT_TRUE(ResLoader::isLoaded(stem + "/Load.xml"));
        // Recorded as loaded: the missing sections stay unloaded.
        ResLoader::load(stem + "/Load.xml", 15);
        EXPECT_EQ(loadedOf(stem), c.loaded);
    }
}

TEST(ResLoaderTest, UnloadReleasesTheSelectedSections) {
    writeManifest("gone");
    ResLoader::load("gone/Load.xml", 15);
    ResLoader::unload("gone/Load.xml", 15);
    EXPECT_EQ(loadedOf("gone"), (Loaded{false, false, false, false}));
    EXPECT_FALSE(ResLoader::isLoaded("gone/Load.xml"));

    writeManifest("part");
    ResLoader::load("part/Load.xml", 15);
    ResLoader::unload("part/Load.xml", 4);
    // Flag 4 takes out the sheet's frames only; the animation built from them stays registered.
    EXPECT_EQ(loadedOf("part"), (Loaded{true, true, false, true}));
    // Unloading a single section already removes the record of the whole manifest.
    EXPECT_FALSE(ResLoader::isLoaded("part/Load.xml"));
    // Not loaded any more: a load applies the sections again.
    ResLoader::load("part/Load.xml", 15);
    EXPECT_EQ(loadedOf("part"), (Loaded{true, true, true, true}));
}

TEST(ResLoaderTest, UnloadOfNeverLoadedManifestDoesNothing) {
    writeResources("shared2");
    // Two manifests name the same resources, and only "owner" gets loaded. Unloading "other" must
    // not take them away from it.
    writeInfo("owner/Load.xml", manifestOf("shared2"));
    writeInfo("other/Load.xml", manifestOf("shared2"));
    ResLoader::load("owner/Load.xml", 15);
    LogCapture log;
    ResLoader::unload("other/Load.xml", 15);
    // This manifest does not exist, and still no line is logged, whereas loading a missing one
    // logs its name.
    ResLoader::unload("never/Load.xml", 15);
    EXPECT_EQ(loadedOf("shared2"), (Loaded{true, true, true, true}));
    EXPECT_TRUE(log.lines().empty());
    // No counting: one unload undoes the loads.
    ResLoader::unload("owner/Load.xml", 15);
    EXPECT_EQ(loadedOf("shared2"), (Loaded{false, false, false, false}));
}

TEST(ResLoaderTest, UnreadableOrBrokenManifestIsNotRecorded) {
    LogCapture log;
    ResLoader::load("missing/Load.xml", 15);
    EXPECT_FALSE(ResLoader::isLoaded("missing/Load.xml"));
    EXPECT_EQ(log.count("missing/Load.xml"), 1);

    // The tags are never closed, so parsing fails and the message differs from that for a missing
    // file.
    writeInfo("broken/Load.xml", "<Load><Values>");
    ResLoader::load("broken/Load.xml", 15);
    EXPECT_FALSE(ResLoader::isLoaded("broken/Load.xml"));
    EXPECT_EQ(log.count("ResLoader: \"broken/Load.xml\" is not a manifest"), 1);

    // A manifest that became unreadable stays recorded when it cannot be unloaded.
    writeManifest("vanish");
    ResLoader::load("vanish/Load.xml", 15);
    // unload reads the manifest again to learn what to release. Without the file nothing is
    // released, and the record stays in step with the stores.
    assets().remove("aInfo/vanish/Load.xml");
    ResLoader::unload("vanish/Load.xml", 15);
    EXPECT_TRUE(ResLoader::isLoaded("vanish/Load.xml"));
    EXPECT_EQ(loadedOf("vanish"), (Loaded{true, true, true, true}));
}

// Which children are entries: from the first entry tag on every following element (sounds: only
// "Effect"); the first occurrence of a section; entries without text are left out with a line.
TEST(ResLoaderTest, EntriesOfTheSections) {
    assets().writePng("default/Entries/one.png", 8, 8);
    assets().writePng("default/Entries/two.png", 8, 8);
    assets().writePng("default/Entries/three.png", 8, 8);
    assets().writePng("default/Entries/late.png", 8, 8);
    assets().writeOgg("default/Sounds/e1.ogg");
    assets().writeOgg("default/Sounds/e2.ogg");
    // The skipped sounds and images exist on disk, so their absence later shows that the entry was
    // passed over, not that its file failed to load.
    assets().writeOgg("default/Sounds/notEffect.ogg");
    writeInfo("entries/Load.xml", R"(<Load>
        <Images><Other>Entries/three.png</Other><Image>Entries/one.png</Image><Picture>Entries/two.png</Picture>
          <Image/></Images>
        <Images><Image>Entries/late.png</Image></Images>
        <Sounds><Sound>Sounds/notEffect</Sound><Effect>Sounds/e1</Effect><Audio>Sounds/notEffect</Audio>
          <Effect>Sounds/e2</Effect></Sounds>
      </Load>)");
    LogCapture log;
    ResLoader::load("entries/Load.xml", 15);
    EXPECT_TRUE(hasFrame("Entries/one.png"));
    EXPECT_TRUE(hasFrame("Entries/two.png"));
    EXPECT_FALSE(hasFrame("Entries/three.png"));
    EXPECT_FALSE(hasFrame("Entries/late.png"));
    EXPECT_TRUE(hasEffect("Sounds/e1"));
    EXPECT_TRUE(hasEffect("Sounds/e2"));
    EXPECT_FALSE(hasEffect("Sounds/notEffect"));
    EXPECT_EQ(log.count("ResLoader: an empty <Image> entry in \"entries/Load.xml\""), 1);
    // One line in total: elements before the first entry, foreign sound tags and the second Images
    // section are passed over silently.
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(ResLoaderTest, PreloadOfLoadedManifestWithoutSceneDoesNothing) {
    writeManifest("noscene");
    ResLoader::load("noscene/Load.xml", 15);
    // There is no scene to switch to, so the call has to return without using the null pointer.
    ResLoader::preload("noscene/Load.xml", nullptr);
    EXPECT_TRUE(ResLoader::isLoaded("noscene/Load.xml"));
}

}  // namespace
