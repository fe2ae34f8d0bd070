// The owner's list and name look-up under every way a component comes and goes: FindComponent
// answers from an index and the list closes the gaps left by components that leave from the
// middle, so both are checked against a plain model of what the owner lists.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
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

// Many names in two owners, so that names share slots, the index grows and shrinks again and
// names leave from the middle of runs of neighbours: after every step the names it touched,
// and now and then every name, are found exactly where a model says, in any case.
TEST(NameLookup, ManyNamesFollowAModelThroughGrowthRenamesMovesAndFrees) {
    std::mt19937 random(20261223);
    auto pick = [&random](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    std::vector<std::string> pool;
    for (int i = 0; i < 400; ++i) {
        pool.push_back("N" + std::to_string(i));                                  // shorter than a word
        pool.push_back("Component_Name_" + std::to_string(i) + "_Of_Some_Length");  // several words
    }
    auto anyCase = [&](std::string name) {
        for (char& c : name)
            if (pick(2)) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            else c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return name;
    };
    std::vector<TComponent*> owners = {new TComponent(nullptr), new TComponent(nullptr)};
    std::vector<std::vector<TComponent*>> lists(owners.size());
    std::vector<std::map<std::string, TComponent*>> named(owners.size());  // lower-case name -> component
    auto check = [&](size_t k, const std::string& name, int step) {
        const auto it = named[k].find(Lower(name));
        ASSERT_EQ(owners[k]->FindComponent(anyCase(name)), it == named[k].end() ? nullptr : it->second)
            << name << " in owner " << k << " at step " << step;
    };
    const int steps = 12000;
    for (int step = 0; step < steps; ++step) {
        const size_t o = pick(owners.size());
        std::vector<TComponent*>& list = lists[o];
        std::vector<std::string> touched;
        const bool growing = step < steps / 2;  // first mostly new ones, then mostly frees
        const size_t op = pick(10);
        if (op < (growing ? 4u : 1u)) {
            auto* c = new TComponent(owners[o]);
            list.push_back(c);
            const std::string name = anyCase(pool[pick(pool.size())]);
            touched.push_back(name);
            if (named[o].count(Lower(name))) {
                EXPECT_THROW(c->SetName(name), EComponentError);
            } else {
                c->SetName(name);
                named[o][Lower(name)] = c;
            }
        } else if (list.empty()) {
            continue;
        } else if (op < (growing ? 5u : 6u)) {  // freed from anywhere in the list
            const size_t i = pick(list.size());
            TComponent* c = list[i];
            touched.push_back(c->Name());
            named[o].erase(Lower(c->Name()));
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            delete c;
        } else if (op < 8) {  // renamed: to another name, another case of its own, or none
            TComponent* c = list[pick(list.size())];
            const std::string old = c->Name();
            const size_t how = pick(4);
            const std::string name = how == 0 ? std::string() : how == 1 && !old.empty() ? anyCase(old)
                                                                                        : anyCase(pool[pick(pool.size())]);
            touched.insert(touched.end(), {old, name});
            const auto it = named[o].find(Lower(name));
            if (!name.empty() && it != named[o].end() && it->second != c) {
                EXPECT_THROW(c->SetName(name), EComponentError);
            } else {
                c->SetName(name);
                named[o].erase(Lower(old));
                if (!name.empty()) named[o][Lower(name)] = c;
            }
        } else {  // moved to the other owner, refused when its name is taken there
            const size_t i = pick(list.size());
            TComponent* c = list[i];
            const size_t to = 1 - o;
            touched.push_back(c->Name());
            if (!c->Name().empty() && named[to].count(Lower(c->Name()))) {
                EXPECT_THROW(owners[to]->InsertComponent(c), EComponentError);
            } else {
                owners[to]->InsertComponent(c);
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                lists[to].push_back(c);
                if (!c->Name().empty()) {
                    named[o].erase(Lower(c->Name()));
                    named[to][Lower(c->Name())] = c;
                }
            }
        }
        for (size_t k = 0; k < owners.size(); ++k) {
            ASSERT_EQ(owners[k]->ComponentCount(), static_cast<int>(lists[k].size())) << "step " << step;
            for (const std::string& name : touched)
                if (!name.empty()) check(k, name, step);
            if (step % 500 == 0 || step + 1 == steps)
                for (const std::string& name : pool) check(k, name, step);
        }
    }
    for (TComponent* owner : owners) delete owner;
}

// Look-ups that differ from a name in one character, in the length, or only in characters
// that fold alike in the case rule's bit (`_` and DEL), across the end of an eight-byte word.
TEST(NameLookup, FindsOnlyTheNameItselfInAnyCase) {
    TComponent owner(nullptr);
    const std::vector<std::string> names = {"A_", "Abc_defgh", "ABCDEFGH", "abcdefghI", "Z9", std::string(255, 'q')};
    std::vector<TComponent*> components;
    for (const std::string& name : names) {
        components.push_back(new TComponent(&owner));
        components.back()->SetName(name);
    }
    const std::vector<std::pair<std::string, int>> lookups = {
        {"a_", 0},        {"A\x7F", -1},       {"a_ ", -1},        {"A", -1},
        {"aBC_DEFGH", 1}, {"Abc\x7F" "defgh", -1}, {"Abc_defgH_", -1}, {"Abc_defg", -1},
        {"abcdefgh", 2},  {"abcdefg", -1},     {"abcdefgh ", -1},  {"ABCDEFGHI", 3},
        {"abcdefghJ", -1}, {"z9", 4},          {"Z9\x7F", -1},     {"z", -1},
        {std::string(255, 'Q'), 5}, {std::string(254, 'q'), -1}, {std::string(254, 'q') + "r", -1},
    };
    for (const auto& [name, index] : lookups)
        EXPECT_EQ(owner.FindComponent(name), index < 0 ? nullptr : components[static_cast<size_t>(index)]) << name;
}

// A component whose SetNameValue keeps another name than it was given is found under the one
// it kept.
class TKeepsOtherName : public TComponent {
public:
    TKeepsOtherName(TComponent* owner, std::function<std::string(const std::string&)> keep)
        : TComponent(owner), FKeep(std::move(keep)) {}

protected:
    void SetNameValue(const std::string& name) override { TComponent::SetNameValue(FKeep(name)); }

private:
    std::function<std::string(const std::string&)> FKeep;
};

TEST(NameLookup, FindsWhatSetNameValueKept) {
    TComponent owner(nullptr);
    auto* upper = new TKeepsOtherName(&owner, [](const std::string& name) {
        std::string kept = name;
        for (char& c : kept) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return kept;
    });
    auto* suffixed = new TKeepsOtherName(&owner, [](const std::string& name) { return name + "_Kept"; });
    upper->SetName("Mixed");
    suffixed->SetName("Plain");
    EXPECT_EQ(upper->Name(), "MIXED");
    EXPECT_EQ(owner.FindComponent("mixed"), upper);
    EXPECT_EQ(owner.FindComponent("plain_kept"), suffixed);
    EXPECT_EQ(owner.FindComponent("Plain"), nullptr);
    suffixed->SetName("Other");
    EXPECT_EQ(owner.FindComponent("Plain_Kept"), nullptr);
    EXPECT_EQ(owner.FindComponent("OTHER_KEPT"), suffixed);
    EXPECT_EQ(owner.FindComponent("Other"), nullptr);
}

// While an owner frees its components, or one goes alone and those told of it free or rename
// others, FindComponent answers what the list holds: the one being told of is still there.
TEST(NameLookup, AnswersWhatTheListHoldsWhileComponentsGo) {
    const std::vector<std::string> names = {"R0", "R1", "R2", "R3", "R4", "R5", "Second"};
    for (const bool ownerTearsDown : {true, false}) {
        SCOPED_TRACE(ownerTearsDown ? "with the owner" : "alone");
        auto* owner = new TComponent(nullptr);
        std::vector<TRecorder*> recorders;
        for (int i = 0; i < 6; ++i) recorders.push_back(new TRecorder(owner, nullptr, "R" + std::to_string(i)));
        int told = 0;
        recorders[0]->OnRemove = [&](TComponent* leaving) {
            ++told;
            EXPECT_EQ(owner->FindComponent(Lower(leaving->Name())), leaving);
            for (const std::string& name : names) EXPECT_EQ(owner->FindComponent(name), FindByWalking(*owner, name)) << name;
            if (ownerTearsDown || leaving != recorders[4]) return;
            delete recorders[1];
            recorders[2]->SetName("Second");
        };
        if (ownerTearsDown) {
            delete owner;
            EXPECT_EQ(told, 5);
            continue;
        }
        delete recorders[4];
        EXPECT_EQ(told, 2);  // of R4, and of R1 freed meanwhile
        EXPECT_EQ(owner->ComponentCount(), 4);
        for (const std::string& name : names) EXPECT_EQ(owner->FindComponent(name), FindByWalking(*owner, name)) << name;
        EXPECT_EQ(owner->FindComponent("SECOND"), recorders[2]);
        delete owner;
    }
}

// While an owner frees what it owns, the components still there are found, renamed and refused
// a taken name as at any other time, and one that joins the dying owner is found too.
TEST(NameLookup, AnswersAndRefusesAsBeforeWhileTheOwnerIsFreed) {
    auto* owner = new TComponent(nullptr);
    std::vector<TRecorder*> recorders;  // enough names for an index of more than the smallest size
    for (int i = 0; i < 40; ++i) recorders.push_back(new TRecorder(owner, nullptr, "R" + std::to_string(i)));
    const std::vector<std::string> names = {"R0", "r5", "R6", "R19", "R20", "R21", "R39", "Renamed", "LATE", "Nobody"};
    int told = 0;
    bool changed = false;
    recorders[0]->OnRemove = [&](TComponent* leaving) {  // freed last: told of every other one
        ++told;
        EXPECT_EQ(owner->FindComponent(Lower(leaving->Name())), leaving);
        for (const std::string& name : names) EXPECT_EQ(owner->FindComponent(name), FindByWalking(*owner, name)) << name;
        if (changed || leaving != recorders[20]) return;
        changed = true;
        recorders[5]->SetName("Renamed");
        EXPECT_THROW(recorders[6]->SetName("RENAMED"), EComponentError);
        EXPECT_THROW(recorders[6]->SetName("r19"), EComponentError);
        recorders[6]->SetName("r6");  // the same name in another case
        auto* late = new TRecorder(owner, nullptr, "Late");
        EXPECT_EQ(owner->FindComponent("LATE"), late);
        EXPECT_EQ(owner->FindComponent("R5"), nullptr);
        EXPECT_EQ(owner->FindComponent("renamed"), recorders[5]);
        EXPECT_EQ(owner->FindComponent("R6"), recorders[6]);
    };
    delete owner;
    EXPECT_TRUE(changed);
    EXPECT_EQ(told, 40) << "39 of the first, and the late one";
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
