#include "engine/scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/frames.h"

namespace briskal {
namespace {

using testing::kFrame;
using testing::RunFrames;

// Records every hook into a shared journal; optional actions run inside hooks.
class Probe : public Component {
 public:
  Probe(std::vector<std::string>& journal, std::string tag)
      : journal_(journal), tag_(std::move(tag)) {}

  std::function<void()> onUpdate;
  int fixedSteps = 0;
  int updates = 0;

 protected:
  void OnCreate() override { journal_.push_back(tag_ + ":create"); }
  void OnStart() override { journal_.push_back(tag_ + ":start"); }
  void OnFixedUpdate() override {
    if (fixedSteps++ == 0) journal_.push_back(tag_ + ":fixed");
  }
  void OnUpdate() override {
    ++updates;
    journal_.push_back(tag_ + ":update");
    if (onUpdate) onUpdate();
  }
  void OnPause(bool paused) override { journal_.push_back(tag_ + (paused ? ":pause" : ":resume")); }
  void OnDestroy() override { journal_.push_back(tag_ + ":destroy"); }

 private:
  std::vector<std::string>& journal_;
  std::string tag_;
};

// Done when the test says so, as a web request is when its answer is in.
struct Chore final : OutsideWork {
  bool finished = false;
  [[nodiscard]] bool done() const noexcept override { return finished; }
};

class Waiter : public Component {
 public:
  std::vector<double> wokeAt;
  Routine Sequence(float first, float second) {
    co_await Wait(first);
    wokeAt.push_back(time().time);
    co_await Wait(second);
    wokeAt.push_back(time().time);
  }
  Routine AwaitWork(std::shared_ptr<const OutsideWork> work) {
    co_await WaitUntilDone(std::move(work));
    wokeAt.push_back(time().time);
  }
  Routine DestroySelfAfter(float delay) {
    co_await Wait(delay);
    scene().DestroyImmediate(gameObject());
    wokeAt.push_back(time().time);  // still runs: the object goes at the end of the frame
  }
};

TEST(SceneTest, FrameRunsHooksInOrder) {
  std::vector<std::string> journal;  // outlives the scene, whose teardown writes to it
  Scene scene;
  GameObject& object = scene.CreateObject("A");
  auto& probe = object.AddComponent<Probe>(journal, "a");
  probe.onUpdate = [&] { scene.Destroy(object); };
  scene.Step(kFrame);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"a:create", "a:start", "a:fixed", "a:update", "a:destroy"}));
  EXPECT_EQ(scene.Find("A"), nullptr);
}

TEST(SceneTest, FixedStepsFollowAccumulatedTimeAndStallIsCapped) {
  std::vector<std::string> journal;  // outlives the scene, whose teardown writes to it
  Scene scene;
  auto& probe = scene.CreateObject("A").AddComponent<Probe>(journal, "a");
  RunFrames(scene, 60);
  EXPECT_EQ(probe.fixedSteps, 200);  // one second of 0.005 s steps
  scene.Step(2.0f);                  // a two-second stall
  EXPECT_EQ(probe.fixedSteps, 250);  // capped at 0.25 s worth
  EXPECT_NEAR(scene.time().time, 1.25, 1e-4);
}

TEST(SceneTest, FixedStepOfNoLengthRunsNoFixedUpdates) {
  std::vector<std::string> journal;  // outlives the scene, whose teardown writes to it
  Scene scene;
  auto& probe = scene.CreateObject("A").AddComponent<Probe>(journal, "a");
  for (const float step : {0.0f, -0.005f}) {
    scene.time().fixedDeltaTime = step;
    RunFrames(scene, 3);  // returns rather than stepping forever
  }
  EXPECT_EQ(probe.fixedSteps, 0);
  EXPECT_EQ(probe.updates, 6);
  scene.time().fixedDeltaTime = 0.005f;
  scene.Step(0.005f);
  EXPECT_EQ(probe.fixedSteps, 1);  // the frames without a step are not made up
}

TEST(SceneTest, OnlyActiveEnabledComponentsUpdate) {
  std::vector<std::string> journal;  // outlives the scene, whose teardown writes to it
  Scene scene;
  GameObject& parent = scene.CreateObject("Parent");
  GameObject& child = scene.CreateObject("Child", &parent);
  auto& probe = child.AddComponent<Probe>(journal, "c");
  parent.SetActive(false);
  RunFrames(scene, 3);
  EXPECT_EQ(probe.updates, 0);
  EXPECT_EQ(scene.Find("Child"), nullptr);
  EXPECT_EQ(parent.FindChild("Child"), &child);
  parent.SetActive(true);
  probe.SetEnabled(false);
  RunFrames(scene, 3);
  EXPECT_EQ(probe.updates, 0);
  probe.SetEnabled(true);
  RunFrames(scene, 3);
  EXPECT_EQ(probe.updates, 3);
  EXPECT_EQ(journal.front(), "c:create");
  EXPECT_EQ(journal[1], "c:start");
}

TEST(SceneTest, LoopsSurviveAdditionAndRemovalDuringUpdate) {
  std::vector<std::string> journal;  // outlives the scene, whose teardown writes to it
  Scene scene;
  GameObject& a = scene.CreateObject("A");
  GameObject& b = scene.CreateObject("B");
  GameObject& c = scene.CreateObject("C");
  auto& first = a.AddComponent<Probe>(journal, "a");
  b.AddComponent<Probe>(journal, "b");
  c.AddComponent<Probe>(journal, "c");
  first.onUpdate = [&] {
    scene.DestroyImmediate(b);
    scene.CreateObject("D").AddComponent<Probe>(journal, "d");
    first.onUpdate = nullptr;
  };
  journal.clear();
  scene.Step(kFrame);
  // b is gone before its turn; d joins but waits for the next frame.
  EXPECT_EQ(journal,
            (std::vector<std::string>{"a:start", "b:start", "c:start", "a:fixed", "b:fixed",
                                      "c:fixed", "a:update", "b:destroy", "d:create", "c:update"}));
  journal.clear();
  scene.Step(kFrame);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"d:start", "d:fixed", "a:update", "c:update", "d:update"}));
}

TEST(SceneTest, RoutinesWaitGameTimeAndEndWithTheirObject) {
  Scene scene;
  GameObject& object = scene.CreateObject("W");
  auto& waiter = object.AddComponent<Waiter>();
  waiter.StartRoutine(waiter.Sequence(0.2f, 0.0f));
  RunFrames(scene, 12);
  ASSERT_EQ(waiter.wokeAt.size(), 1u);
  EXPECT_NEAR(waiter.wokeAt[0], 0.2, 1e-4);  // exactly twelve frames
  RunFrames(scene, 1);
  EXPECT_EQ(waiter.wokeAt.size(), 2u);  // a zero wait is the next frame

  waiter.StartRoutine(waiter.Sequence(0.1f, 0.1f));
  object.SetActive(false);
  object.SetActive(true);
  RunFrames(scene, 30);
  EXPECT_EQ(waiter.wokeAt.size(), 2u);  // deactivation ended it
  EXPECT_FALSE(waiter.HasRoutines());

  object.SetActive(false);
  waiter.StartRoutine(waiter.Sequence(0.0f, 0.0f));
  EXPECT_FALSE(waiter.HasRoutines());  // never starts on an inactive object
}

TEST(SceneTest, RoutineWaitsForOutsideWorkWhileFramesRunOn) {
  std::vector<std::string> journal;
  Scene scene;
  GameObject& object = scene.CreateObject("W");
  auto& probe = object.AddComponent<Probe>(journal, "p");
  auto& waiter = object.AddComponent<Waiter>();
  const auto chore = std::make_shared<Chore>();
  waiter.StartRoutine(waiter.AwaitWork(chore));
  RunFrames(scene, 30);
  EXPECT_TRUE(waiter.wokeAt.empty());
  EXPECT_EQ(probe.updates, 30) << "the frames never wait for the work";

  chore->finished = true;  // between frames, as the frame loop delivers answers
  RunFrames(scene, 1);
  ASSERT_EQ(waiter.wokeAt.size(), 1u);
  EXPECT_NEAR(waiter.wokeAt[0], 31 * kFrame, 1e-4);
  EXPECT_EQ(chore.use_count(), 1) << "the routine lets go of the work once it is done";

  // Work that is done already still resumes no sooner than the next frame.
  waiter.StartRoutine(waiter.AwaitWork(chore));
  EXPECT_EQ(waiter.wokeAt.size(), 1u);
  RunFrames(scene, 1);
  EXPECT_EQ(waiter.wokeAt.size(), 2u);
}

TEST(SceneTest, RoutineWaitingForOutsideWorkLetsGoOfItWithItsObject) {
  Scene scene;
  GameObject& object = scene.CreateObject("W");
  auto& waiter = object.AddComponent<Waiter>();
  const auto chore = std::make_shared<Chore>();
  waiter.StartRoutine(waiter.AwaitWork(chore));
  RunFrames(scene, 2);
  EXPECT_GT(chore.use_count(), 1);
  scene.Destroy(object);
  RunFrames(scene, 1);
  EXPECT_EQ(chore.use_count(), 1) << "a request waited for is released when its routine ends";
}

TEST(SceneTest, StoppingOneRoutineLeavesTheOthers) {
  Scene scene;
  auto& waiter = scene.CreateObject("W").AddComponent<Waiter>();
  const RoutineId first = waiter.StartRoutine(waiter.Sequence(0.1f, 10));
  waiter.StartRoutine(waiter.Sequence(0.2f, 10));
  waiter.StopRoutine(first);
  RunFrames(scene, 15);
  ASSERT_EQ(waiter.wokeAt.size(), 1u);
  EXPECT_NEAR(waiter.wokeAt[0], 0.2, 1e-4);
}

TEST(SceneTest, RoutineMayDestroyItsOwnObject) {
  Scene scene;
  GameObject& object = scene.CreateObject("W");
  const std::uint64_t id = object.id();
  auto& waiter = object.AddComponent<Waiter>();
  waiter.StartRoutine(waiter.DestroySelfAfter(0.05f));
  RunFrames(scene, 4);
  EXPECT_FALSE(scene.IsAlive(id));
}

TEST(SceneTest, UpdateMayDestroyItsOwnObjectAtOnce) {
  std::vector<std::string> journal;
  Scene scene;
  GameObject& object = scene.CreateObject("A");
  const std::uint64_t id = object.id();
  auto& probe = object.AddComponent<Probe>(journal, "a");
  probe.onUpdate = [&] {
    scene.DestroyImmediate(object);
    journal.push_back("after");  // the component is still whole here
  };
  scene.Step(kFrame);
  EXPECT_FALSE(scene.IsAlive(id));
  EXPECT_EQ(journal.back(), "a:destroy");
  EXPECT_EQ(journal[journal.size() - 2], "after");
}

TEST(SceneTest, DestroyAfterDelayAndDestroyingParentTakesChildren) {
  std::vector<std::string> journal;  // outlives the scene, whose teardown writes to it
  Scene scene;
  GameObject& parent = scene.CreateObject("P");
  GameObject& child = scene.CreateObject("C", &parent);
  child.AddComponent<Probe>(journal, "c");
  const auto parentId = parent.id(), childId = child.id();
  scene.Destroy(parent, 0.5f);
  scene.Destroy(parent, 0.1f);  // a second request is harmless
  RunFrames(scene, 5);
  EXPECT_TRUE(scene.IsAlive(parentId));
  RunFrames(scene, 2);
  EXPECT_FALSE(scene.IsAlive(parentId));
  EXPECT_FALSE(scene.IsAlive(childId));
  EXPECT_EQ(journal.back(), "c:destroy");
  RunFrames(scene, 40);  // the later request finds nothing to do
}

TEST(SceneTest, DestroyingAComponentLeavesItsObject) {
  std::vector<std::string> journal;
  Scene scene;
  GameObject& object = scene.CreateObject("A");
  auto& probe = object.AddComponent<Probe>(journal, "a");
  auto& waiter = object.AddComponent<Waiter>();
  waiter.StartRoutine(waiter.Sequence(1, 1));
  scene.Destroy(probe, 0.1f);
  scene.Destroy(probe, 0.2f);  // finds nothing left to do
  RunFrames(scene, 5);
  EXPECT_EQ(object.GetComponent<Probe>(), &probe);
  RunFrames(scene, 1);
  EXPECT_EQ(object.GetComponent<Probe>(), nullptr);
  EXPECT_EQ(journal.back(), "a:destroy");
  scene.Destroy(waiter, 0);
  RunFrames(scene, 1);
  EXPECT_TRUE(object.components().empty());
  EXPECT_EQ(scene.Find("A"), &object);
  RunFrames(scene, 10);
}

TEST(SceneTest, LateRemovalRequestSparesTheComponentThatTookTheSamePlace) {
  std::vector<std::string> journal;  // outlives the scene, whose teardown writes to it
  Scene scene;
  GameObject& object = scene.CreateObject("A");
  auto& first = object.AddComponent<Probe>(journal, "first");
  scene.Destroy(first, 0);
  scene.Destroy(first, 0.5f);
  RunFrames(scene, 1);
  // Made right after the first is freed, the successor often lands at its address.
  auto& second = object.AddComponent<Probe>(journal, "second");
  RunFrames(scene, 60);
  EXPECT_EQ(object.GetComponent<Probe>(), &second);
  EXPECT_EQ(journal.back(), "second:update");
}

TEST(SceneTest, ReparentingKeepsLocalValuesAndDrawOrder) {
  Scene scene;
  GameObject& a = scene.CreateObject("A");
  GameObject& b = scene.CreateObject("B");
  GameObject& child = scene.CreateObject("Child", &a);
  child.localPosition = {10, 20, 0};
  child.localScale = {2, 2, 1};
  a.localPosition = {100, 0, 0};
  child.SetParent(&b);
  EXPECT_EQ(child.parent(), &b);
  EXPECT_EQ(child.localPosition, (Vec3{10, 20, 0}));
  EXPECT_TRUE(a.children().empty());
  b.DetachChildren();
  EXPECT_EQ(child.parent(), nullptr);
  EXPECT_EQ(scene.root().children().back().get(), &child);
  a.SetAsLastSibling();
  EXPECT_EQ(scene.root().children().back().get(), &a);
  child.SetParent(&a);
  a.SetParent(&child);  // a cycle is refused
  EXPECT_EQ(a.parent(), nullptr);
  const Vec2 world = child.WorldTransform().Apply({1, 1});
  EXPECT_FLOAT_EQ(world.x, 112);
  EXPECT_FLOAT_EQ(world.y, 22);
}

TEST(SceneTest, PauseReachesActiveComponents) {
  std::vector<std::string> journal;  // outlives the scene, whose teardown writes to it
  Scene scene;
  scene.CreateObject("A").AddComponent<Probe>(journal, "a");
  scene.CreateObject("B").AddComponent<Probe>(journal, "b").gameObject().SetActive(false);
  journal.clear();
  scene.SetPaused(true);
  scene.SetPaused(false);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:pause", "a:resume"}));
}

}  // namespace
}  // namespace briskal
