/*
 * Sends made-up key and wheel events through the shipped bindings and checks that Santa changes
 * weapon, walks and stops. The fixture loads the bindings and hooks the input system into the
 * frame loop, so an injected event acts when a later frame runs.
 */
#include "SantaFixture.h"
#include "engine/core/ContentReader.h"

#include "engine/input/InputSystem.h"
#include "game/santa/SantaPlayerInputScript.h"

namespace santa_test {

// The shipped bindings drive Santa through his handlers.
class PlayerInput : public SantaFixture {
  protected:
    void SetUp() override {
        SantaFixture::SetUp();
        // The input system is shared by the whole process, so it is cleared before and after each
        // test to keep held keys and bindings from leaking.
        InputSystem::main().reset();
        std::string error;
        ASSERT_TRUE(InputSystem::main().loadBindings(
            frost::ContentReader::root() / "config" / "input-bindings.json", error))
            << error;
        loop.onInput = [] { InputSystem::main().update(Time::unscaledTime()); };
    }
    void TearDown() override {
        SantaFixture::TearDown();
        InputSystem::main().reset();
    }
    // The frame between down and up lets the game see the key held before it is released.
    void press(Key key) {
        InputSystem::main().inject(InputEvent::keyDown(key));
        frame();
        InputSystem::main().inject(InputEvent::keyUp(key));
        frame();
    }
};

TEST_F(PlayerInput, KeysSelectWeaponsAndMoveSanta) {
    build(true);
    santa->object().addComponent<SantaPlayerInputScript>().santa = *santa;
    wake();
    ASSERT_TRUE(tree->StartGame());
    // The Sniper gets no rounds, so its key must leave the ShotGun in hand.
    gun(WeaponType::ShotGun).OverrideAmmo(3);
    press(Key::Digit2);
    EXPECT_EQ(santa->ActiveWeapon(), WeaponType::ShotGun);
    press(Key::Digit4);
    EXPECT_EQ(santa->ActiveWeapon(), WeaponType::ShotGun) << "the sniper is empty";
    InputSystem::main().inject(InputEvent::mouseWheel({0, -1}));
    frame();
    EXPECT_EQ(santa->ActiveWeapon(), WeaponType::Pistol) << "scrolling back";

    Vec3 start = santa->object().position();
    InputSystem::main().inject(InputEvent::keyDown(Key::D));
    seconds(1.0);
    InputSystem::main().inject(InputEvent::keyUp(Key::D));
    // He may need a moment to slow down, so his resting place is read a second after release.
    seconds(1.0);
    Vec3 moved = santa->object().position() - start;
    EXPECT_GT(moved.x, 2.0f);
    EXPECT_NEAR(moved.z, 0.0f, 0.3f);
    Vec3 stopped = santa->object().position();
    seconds(0.5);
    EXPECT_LT(glm::distance(santa->object().position(), stopped), 0.05f)
        << "releasing the key stops him";
}

}  // namespace santa_test
