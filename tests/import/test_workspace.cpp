#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "import/bookmark.h"
#include "import/workspace.h"
#include "workspace_fixtures.h"

namespace tvx {
namespace {

using testing::fixture_bytes;
using testing::workspace_fixtures;

const DecodedRecord& record(const DecodedPtr& value) {
  EXPECT_NE(value, nullptr);
  static const DecodedRecord none;
  return value != nullptr && value->record() != nullptr ? *value->record() : none;
}

std::string text(const DecodedRecord& r, std::string_view key) {
  const DecodedValue* v = r.find(key);
  return v != nullptr && v->text() != nullptr ? *v->text() : "<" + std::string(key) + " is no text>";
}

const DecodedList& list(const DecodedValue* value) {
  static const DecodedList none;
  EXPECT_TRUE(value != nullptr && value->list() != nullptr);
  return value != nullptr && value->list() != nullptr ? *value->list() : none;
}

TEST(WorkspaceReader, GeneratedWorkspacesAreReadMemberByMember) {
  const Classeur classeur = lire_fichier(workspace_fixtures() / "members.qlab5");
  EXPECT_EQ(classeur.nom, "Rain");
  EXPECT_EQ(classeur.version, "5.4.3");
  // Settings are a record as written; the patch's client state holds host and port.
  const DecodedRecord& network = record(classeur.reglages.get("Network"));
  const DecodedRecord& patch = record(list(network.find("networkPatches")).at(0));
  const DecodedRecord& state = record(list(record(patch.get("data")).find("clientStates")).at(0));
  EXPECT_EQ(text(state, "host"), "10.0.0.5");
  EXPECT_EQ(*state.find("port")->integer(), 53000);

  // The inner root's third entry is a text: only the two records are cue lists.
  ASSERT_EQ(classeur.listes.size(), 2u);
  const DecodedRecord& main = record(classeur.listes[0]);
  EXPECT_EQ(text(main, "name"), "Main");
  EXPECT_EQ(text(main, CLASSE), "CueList");
  EXPECT_EQ(text(record(classeur.listes[1]), "name"), "Effects");
  const DecodedList& cues = list(main.find("cues"));
  ASSERT_EQ(cues.size(), 4u);

  const DecodedRecord& audio = record(cues[0]);
  EXPECT_EQ(text(audio, CLASSE), "AudioCue");
  EXPECT_EQ(text(audio, "number"), "1");
  EXPECT_DOUBLE_EQ(*audio.find("preWait")->real(), 0.5);
  EXPECT_EQ(*audio.find("continueMode")->integer(), 2);
  EXPECT_TRUE(*audio.find("armed")->boolean());
  EXPECT_EQ(audio.entries().back().key->text() != nullptr ? *audio.entries().back().key->text() : "", CLASSE);
  const DecodedRecord& target = record(audio.get("fileTarget"));
  EXPECT_EQ(text(target, CLASSE), "QFileTarget");
  EXPECT_EQ(text(target, "relativePath"), "audio/rain.wav");
  EXPECT_EQ(chemin_signet(*target.find("bookmark")->bytes()), "/Users/operator/Show/audio/rain.wav");
  const DecodedList& cells = list(record(audio.get("levels")).find("entries"));
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_DOUBLE_EQ(*record(cells[0]).find("initialLevel")->real(), 0.5);
  EXPECT_EQ(record(cells[0]).find(CLASSE), nullptr) << "a dictionary carries no class";

  // A field referring to its own object closes a cycle: null there, the rest decoded.
  // Two references to one object give one shared value; "$null" gives null.
  const DecodedRecord& selfish = record(cues[1]);
  EXPECT_TRUE(selfish.find("loop")->is_null());
  EXPECT_TRUE(selfish.find("nothing")->is_null());
  EXPECT_EQ(selfish.get("twice"), selfish.get("again"));
  EXPECT_EQ(text(record(selfish.get("twice")), "relativePath"), "audio/rain.wav");
  EXPECT_EQ(selfish.find("$class"), nullptr);
  EXPECT_EQ(text(selfish, CLASSE), "MemoCue");

  const DecodedRecord& misc = record(cues[2]);
  const DecodedRecord& odd = record(misc.get("odd"));
  ASSERT_EQ(odd.size(), 2u) << "three keys, two objects: the first two keys";
  EXPECT_EQ(*odd.find("a")->integer(), 1);
  EXPECT_EQ(*odd.find("b")->integer(), 2);
  EXPECT_EQ(*misc.find("attributed")->text(), "Thunder, far");
  EXPECT_EQ(*misc.find("empty")->text(), "");
  EXPECT_EQ(*misc.find("mutable")->text(), "Wind");
  EXPECT_EQ(*misc.find("raw")->bytes(), (DecodedBytes{0x00, 0x01, 0xff}));
  const DecodedRecord& classless = record(misc.get("classless"));
  EXPECT_EQ(classless.size(), 2u) << "no \"$\" fields";
  EXPECT_EQ(text(classless, "kind"), "loose");
  EXPECT_EQ(text(classless, CLASSE), "");
  EXPECT_DOUBLE_EQ(misc.find("when")->date()->seconds_since_2001, 86400.0);
  EXPECT_FALSE(*misc.find("armed")->boolean());

  const DecodedRecord& group = record(cues[3]);
  EXPECT_EQ(text(group, CLASSE), "GroupCue");
  EXPECT_EQ(text(record(list(group.find("cues")).at(0)), "number"), "4.1");

  // Reading is repeatable: the same bytes give an equal workbook.
  const Classeur again = lire_classeur(fixture_bytes("members.qlab5"));
  ASSERT_EQ(again.listes.size(), 2u);
  EXPECT_EQ(*again.listes[0], *classeur.listes[0]);

  // No name, version or settings: two empty texts and an empty record. An inner root
  // that is a list gives its records as the lists.
  const Classeur bare = lire_fichier(workspace_fixtures() / "bare.qlab5backup");
  EXPECT_EQ(bare.nom, "");
  EXPECT_EQ(bare.version, "");
  EXPECT_TRUE(bare.reglages.empty());
  ASSERT_EQ(bare.listes.size(), 3u);
  EXPECT_EQ(text(record(bare.listes[2]), "name"), "Three");

  // 2^40 leaves, forty objects: each decoded once, shared by both entries of the level above.
  const Classeur chain = lire_fichier(workspace_fixtures() / "chain.qlab5");
  const DecodedValue* level = record(chain.listes.at(0)).find("extra");
  for (int depth = 0; depth < 40; ++depth) {
    const DecodedList& pair = list(level);
    ASSERT_EQ(pair.size(), 2u);
    ASSERT_EQ(pair[0], pair[1]);
    level = pair[0].get();
  }
  EXPECT_EQ(*level->text(), "leaf");

  EXPECT_NO_THROW(lire_fichier(workspace_fixtures() / "depth-256.qlab5")) << "nesting within the bound reads";
}

// Each damaged or crafted file fails with ClasseurIllisible, whose message names the
// fault; nothing else ever leaves the reader.
TEST(WorkspaceReader, CraftedFilesFailWithinTheirBounds) {
  const struct {
    const char* file;
    const char* message;
  } cases[] = {
      {"fail-not-plist.qlab5", "ce n'est pas une liste de propriétés binaire"},
      {"fail-no-top.qlab5", "pas de \"$top\""},
      {"fail-no-objects.qlab5", "pas de \"$objects\""},
      {"fail-no-cuelists.qlab5", "pas de listes de cues : ce n'est pas un classeur QLab 5"},
      {"fail-root-not-record.qlab5", "pas de listes de cues : ce n'est pas un classeur QLab 5"},
      {"fail-cuelists-not-bytes.qlab5", "\"cueLists\" ne contient pas d'archive"},
      {"fail-inner-not-plist.qlab5", "ce n'est pas une liste de propriétés binaire"},
      {"fail-ref-past-table.qlab5", "référence 9999 au-delà de la table des objets"},
      {"fail-class-not-ref.qlab5", "\"$class\" n'est pas une référence"},
      {"fail-class-not-dict.qlab5", "n'est pas un dictionnaire"},
      {"fail-list-key.qlab5", "une clé de dictionnaire est une liste ou un dictionnaire"},
      {"fail-truncated-trailer.qlab5", "liste de propriétés illisible"},
      {"fail-offset-outside.qlab5", "position d'objet hors du fichier"},
      {"fail-count-too-large.qlab5", "nombre d'objets plus grand que le fichier"},
      {"fail-ref-size.qlab5", "tailles de références invalides"},
      {"fail-depth-300.qlab5", "imbriqués sur plus de 256 niveaux"},
      {"fail-too-many-nodes.qlab5", "plus de 1000000 nœuds décodés"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    try {
      lire_fichier(workspace_fixtures() / c.file);
      ADD_FAILURE() << "read without an error";
    } catch (const ClasseurIllisible& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    } catch (const std::exception& e) {
      ADD_FAILURE() << "another error: " << e.what();
    }
  }

  // Every cut and every flipped byte of a real workspace: a workbook or ClasseurIllisible.
  const std::vector<std::uint8_t> good = fixture_bytes("members.qlab5");
  int refused = 0;
  for (std::size_t i = 0; i < good.size(); ++i) {
    std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(i));
    std::vector<std::uint8_t> flipped = good;
    flipped[i] ^= 0xFF;
    for (const auto* bytes : {&cut, &flipped}) {
      try {
        lire_classeur(*bytes);
      } catch (const ClasseurIllisible&) {
        ++refused;
      } catch (const std::exception& e) {
        ADD_FAILURE() << "byte " << i << ": another error: " << e.what();
      }
    }
  }
  EXPECT_GT(refused, static_cast<int>(good.size())) << "every cut at least is refused";

  // Not a workspace file at all: missing (the system's error), a folder, a named pipe
  // (refused without waiting for a writer), a file above the size bound (refused before
  // it is read).
  EXPECT_THROW(lire_fichier(workspace_fixtures() / "absent.qlab5"), std::filesystem::filesystem_error);
  EXPECT_THROW(lire_fichier(workspace_fixtures()), ClasseurIllisible);
  const auto fifo = workspace_fixtures() / "pipe.qlab5";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_THROW(lire_fichier(fifo), ClasseurIllisible);
  const auto huge = workspace_fixtures() / "huge.qlab5";
  std::ofstream(huge).put('b');
  std::filesystem::resize_file(huge, MAX_WORKSPACE_BYTES + 1);
  try {
    lire_fichier(huge);
    ADD_FAILURE() << "a file above the bound was read";
  } catch (const ClasseurIllisible& e) {
    EXPECT_NE(std::string(e.what()).find("fichier trop gros"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace tvx
