// The owner's list and name look-up under every way a component comes and goes: FindComponent
// answers from an index and the list closes the gaps left by components that leave from the
// middle, so both are checked against a plain model of what the owner lists.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "Probes.h"
#include "ombrel/platform/core/Component.h"

namespace platform_tests {
namespace {

using vcl::EComponentError;
using vcl::TComponent;

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// What FindComponent must answer: the listed component of that name in any ASCII case.
TComponent* FindByWalking(const TComponent& owner, const std::string& name) {
    if (name.empty()) return nullptr;
    for (int i = 0; i < owner.ComponentCount(); ++i)
        if (Lower(owner.Components(i)->Name()) == Lower(name)) return owner.Components(i);
    return nullptr;
}

// Two owners and three components, x and y owned by a, z by b.
struct Owners {
    Owners() {
        a = new TComponent(nullptr);
        b = new TComponent(nullptr);
        x = new TComponent(a);
        y = new TComponent(a);
        z = new TComponent(b);
        x->SetName("Alpha");
        y->SetName("Beta");
        z->SetName("Gamma");
    }
    ~Owners() {
        delete a;
        delete b;
        for (TComponent* loose : looseOnes) delete loose;
    }
    TComponent *a, *b, *x, *y, *z;
    std::vector<TComponent*> looseOnes;  // taken from both owners by a case
};

struct NameCase {
    const char* name;
    std::function<void(Owners&)> act;
    // What a and b must find afterwards, by name as asked (any case), nullptr-answers included.
    std::vector<std::pair<std::string, TComponent* Owners::*>> inA, inB;
    std::vector<std::string> absentFromA, absentFromB;
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class NameIndex : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameIndex, FindsWhatTheOwnerListsUnderItsNameInAnyCase) {
    Owners o;
    GetParam().act(o);
    for (const auto& [name, member] : GetParam().inA) EXPECT_EQ(o.a->FindComponent(name), o.*member) << name;
    for (const auto& [name, member] : GetParam().inB) EXPECT_EQ(o.b->FindComponent(name), o.*member) << name;
    for (const std::string& name : GetParam().absentFromA) EXPECT_EQ(o.a->FindComponent(name), nullptr) << name;
    for (const std::string& name : GetParam().absentFromB) EXPECT_EQ(o.b->FindComponent(name), nullptr) << name;
    // And always what a walk over the list finds.
    for (const char* name : {"alpha", "BETA", "gamma", "Delta", ""}) {
        EXPECT_EQ(o.a->FindComponent(name), FindByWalking(*o.a, name)) << name;
        EXPECT_EQ(o.b->FindComponent(name), FindByWalking(*o.b, name)) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NameIndex,
    ::testing::Values(
        NameCase{"Renamed", [](Owners& o) { o.x->SetName("Delta"); }, {{"DELTA", &Owners::x}}, {}, {"Alpha"}, {}},
        NameCase{"RenamedToAnotherCaseOfItsName",
                 [](Owners& o) { o.x->SetName("ALPHA"); },
                 {{"alpha", &Owners::x}},
                 {},
                 {},
                 {}},
        NameCase{"RenamedToEmpty", [](Owners& o) { o.x->SetName(""); }, {}, {}, {"Alpha", ""}, {}},
        NameCase{"RenameToASiblingsNameInAnotherCaseIsRefused",
                 [](Owners& o) { EXPECT_THROW(o.y->SetName("aLpHa"), EComponentError); },
                 {{"alpha", &Owners::x}, {"beta", &Owners::y}},
                 {},
                 {},
                 {}},
        NameCase{"InvalidRenameIsRefused",
                 [](Owners& o) { EXPECT_THROW(o.y->SetName("9lives"), EComponentError); },
                 {{"Beta", &Owners::y}},
                 {},
                 {"9lives"},
                 {}},
        NameCase{"FreedNameCanBeTakenAgain",
                 [](Owners& o) {
                     o.x->SetName("Delta");
                     o.y->SetName("alpha");
                 },
                 {{"ALPHA", &Owners::y}, {"delta", &Owners::x}},
                 {},
                 {"Beta"},
                 {}},
        NameCase{"Removed",
                 [](Owners& o) {
                     o.a->RemoveComponent(o.x);
                     o.looseOnes.push_back(o.x);
                 },
                 {{"beta", &Owners::y}},
                 {},
                 {"Alpha"},
                 {"Alpha"}},
        NameCase{"RenamedWithoutOwnerThenInserted",
                 [](Owners& o) {
                     o.a->RemoveComponent(o.x);
                     o.x->SetName("Gamma2");
                     o.b->InsertComponent(o.x);
                 },
                 {},
                 {{"GAMMA2", &Owners::x}, {"gamma", &Owners::z}},
                 {"Alpha", "Gamma2"},
                 {"Alpha"}},
        NameCase{"MovedToAnotherOwner",
                 [](Owners& o) { o.b->InsertComponent(o.x); },
                 {{"beta", &Owners::y}},
                 {{"alpha", &Owners::x}, {"gamma", &Owners::z}},
                 {"Alpha"},
                 {}},
        NameCase{"MoveOntoATakenNameIsRefusedAndChangesNothing",
                 [](Owners& o) {
                     o.z->SetName("ALPHA");
                     EXPECT_THROW(o.b->InsertComponent(o.x), EComponentError);
                 },
                 {{"alpha", &Owners::x}},
                 {{"alpha", &Owners::z}},
                 {},
                 {"Gamma"}},
        NameCase{"RenamedAfterTheMove",
                 [](Owners& o) {
                     o.b->InsertComponent(o.x);
                     o.x->SetName("Beta");  // free in b, though a still lists a Beta
                 },
                 {{"beta", &Owners::y}},
                 {{"BETA", &Owners::x}},
                 {"Alpha"},
                 {"Alpha"}},
        NameCase{"Destroyed", [](Owners& o) { delete o.x; }, {{"beta", &Owners::y}}, {}, {"Alpha"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Random comings and goings across three owners, checked after every step against a model:
// the list in order of insertion (whatever order components left in) and every name in any
// case found exactly where a walk finds it.
TEST(OwnedList, FollowsAModelThroughRandomInsertionsRemovalsRenamesAndFrees) {
    std::mt19937 random(20261222);
    const std::vector<std::string> names = {"", "Alpha", "beta", "GAMMA", "Delta", "epsilon", "Zeta"};
    std::vector<TComponent*> owners = {new TComponent(nullptr), new TComponent(nullptr), new TComponent(nullptr)};
    std::vector<std::vector<TComponent*>> model(owners.size());
    std::vector<TComponent*> loose;
    auto pick = [&random](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    auto modelOf = [&](TComponent* c) -> std::vector<TComponent*>* {
        for (size_t i = 0; i < owners.size(); ++i)
            if (c->Owner() == owners[i]) return &model[i];
        return nullptr;
    };
    for (int step = 0; step < 3000; ++step) {
        const size_t o = pick(owners.size());
        std::vector<TComponent*>& list = model[o];
        switch (pick(5)) {
            case 0: {  // a new component, most often nameless
                auto* c = new TComponent(owners[o]);
                list.push_back(c);
                break;
            }
            case 1:  // one freed, from anywhere in the list
                if (!list.empty()) {
                    const size_t i = pick(list.size());
                    TComponent* c = list[i];
                    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                    delete c;
                }
                break;
            case 2:  // renamed, refused when the name is taken
                if (!list.empty()) {
                    TComponent* c = list[pick(list.size())];
                    std::string name = names[pick(names.size())];
                    if (pick(2)) name = Lower(name);
                    const bool taken = !name.empty() && FindByWalking(*owners[o], name) &&
                                       FindByWalking(*owners[o], name) != c;
                    if (taken) EXPECT_THROW(c->SetName(name), EComponentError);
                    else c->SetName(name);
                }
                break;
            case 3:  // moved to another owner, refused when its name is taken there
                if (!list.empty()) {
                    const size_t i = pick(list.size());
                    TComponent* c = list[i];
                    const size_t to = pick(owners.size());
                    if (to == o) break;
                    if (!c->Name().empty() && FindByWalking(*owners[to], c->Name())) {
                        EXPECT_THROW(owners[to]->InsertComponent(c), EComponentError);
                        break;
                    }
                    owners[to]->InsertComponent(c);
                    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                    model[to].push_back(c);
                }
                break;
            default:  // taken out, or a loose one put back
                if (!list.empty() && pick(2)) {
                    const size_t i = pick(list.size());
                    TComponent* c = list[i];
                    owners[o]->RemoveComponent(c);
                    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                    loose.push_back(c);
                } else if (!loose.empty()) {
                    const size_t i = pick(loose.size());
                    TComponent* c = loose[i];
                    if (!c->Name().empty() && FindByWalking(*owners[o], c->Name())) break;
                    owners[o]->InsertComponent(c);
                    loose.erase(loose.begin() + static_cast<std::ptrdiff_t>(i));
                    list.push_back(c);
                }
                break;
        }
        for (size_t k = 0; k < owners.size(); ++k) {
            ASSERT_EQ(owners[k]->ComponentCount(), static_cast<int>(model[k].size())) << "step " << step;
            for (size_t i = 0; i < model[k].size(); ++i) {
                ASSERT_EQ(owners[k]->Components(static_cast<int>(i)), model[k][i]) << "step " << step;
                ASSERT_EQ(modelOf(model[k][i]), &model[k]);
            }
            for (const std::string& name : names) {
                ASSERT_EQ(owners[k]->FindComponent(name), FindByWalking(*owners[k], name)) << "step " << step;
                ASSERT_EQ(owners[k]->FindComponent(Lower(name)), FindByWalking(*owners[k], name)) << "step " << step;
            }
        }
    }
    for (TComponent* owner : owners) delete owner;
    for (TComponent* c : loose) delete c;
}

// An owner whose components left from the front and the middle still frees the rest last
// first, each once.
TEST(OwnedList, AfterGapsTheOwnerStillFreesTheRestLastFirst) {
    Journal journal;
    auto* owner = new TComponent(nullptr);
    std::vector<TRecorder*> recorders;
    for (const char* name : {"R0", "R1", "R2", "R3", "R4", "R5"}) recorders.push_back(new TRecorder(owner, nullptr, name));
    delete recorders[0];
    delete recorders[3];
    delete recorders[1];
    auto* watcher = new TRecorder(nullptr, &journal, "Watcher");
    for (TRecorder* r : {recorders[2], recorders[4], recorders[5]}) watcher->FreeNotification(r);
    ASSERT_EQ(owner->ComponentCount(), 3);
    EXPECT_EQ(owner->Components(0), recorders[2]);
    EXPECT_EQ(owner->Components(2), recorders[5]);
    delete owner;
    EXPECT_EQ(journal, (Journal{"Watcher remove R5(TRecorder)", "Watcher remove R4(TRecorder)",
                                "Watcher remove R2(TRecorder)"}));
    delete watcher;
}

// Who hears of a component's destruction: its owner's other components only when they listen
// to their siblings, any component that asked with FreeNotification, nobody who withdrew.
class QuietRecorder : public TRecorder {
public:
    QuietRecorder(TComponent* owner, Journal* journal, const std::string& name) : TRecorder(owner, journal, name) {
        SetHearsSiblingRemovals(false);
    }
};

struct NoticeCase {
    const char* name;
    bool ownerTearsDown;  // the doomed one goes with its owner rather than alone
    Journal expected;
};
void PrintTo(const NoticeCase& c, std::ostream* os) { *os << c.name; }

class RemovalNotices : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(RemovalNotices, ReachExactlyWhoAsked) {
    Journal journal;
    auto* owner = new TComponent(nullptr);
    auto* elsewhere = new TComponent(nullptr);
    new TRecorder(owner, &journal, "Hearing");
    new QuietRecorder(owner, &journal, "Quiet");
    auto* asked = new QuietRecorder(owner, &journal, "QuietAsked");
    auto* outsider = new TRecorder(elsewhere, &journal, "Outsider");
    auto* withdrawn = new TRecorder(elsewhere, &journal, "Withdrawn");
    auto* doomed = new TRecorder(owner, nullptr, "Doomed");
    asked->FreeNotification(doomed);
    outsider->FreeNotification(doomed);
    withdrawn->FreeNotification(doomed);
    withdrawn->RemoveFreeNotification(doomed);
    journal.clear();
    if (GetParam().ownerTearsDown) {
        delete owner;
        // Only the lines about the doomed one; the recorders go too.
        std::erase_if(journal, [](const std::string& line) { return line.find("Doomed") == std::string::npos; });
    } else {
        delete doomed;
    }
    std::sort(journal.begin(), journal.end());
    EXPECT_EQ(journal, GetParam().expected);
    if (!GetParam().ownerTearsDown) delete owner;
    delete elsewhere;
}

INSTANTIATE_TEST_SUITE_P(Cases, RemovalNotices,
                         ::testing::Values(NoticeCase{"DestroyedAlone", false,
                                                      {"Hearing remove Doomed(TRecorder)",
                                                       "Outsider remove Doomed(TRecorder)",
                                                       "QuietAsked remove Doomed(TRecorder)"}},
                                           NoticeCase{"WithItsOwner", true,
                                                      {"Hearing remove Doomed(TRecorder)",
                                                       "Outsider remove Doomed(TRecorder)",
                                                       "QuietAsked remove Doomed(TRecorder)"}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform_tests
