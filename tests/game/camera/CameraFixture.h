// The day-night test level with Santa, the game camera and its volumes, and
// three start compositions: morning (up to 0.3), evening (up to 0.8) and
// night (up to 1.0), each with its own Santa spot; the evening one has a help light.
#pragma once

#include "tests/game/daynight/DayNightFixture.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessVolume.h"
#include "game/camera/GameCameraScript.h"
#include "game/camera/StartCameraCompositionScript.h"
#include "game/santa/SantaControlScript.h"

namespace camera_test {

using namespace daynight_test;

// Adds Santa, the camera and the start compositions to the scene that the base fixture prepares,
// and wires them to each other and to the level's tree script. Tests reach them through the
// pointers at the end.
class CameraFixture : public DayNightFixture {
  protected:
    void SetUp() override {
        // The base must run first: the scene, holder and tree used below are not set up in this
        // class.
        DayNightFixture::SetUp();
        addCameraAndSanta();
    }

    // Makes two objects, the composition and Santa's spot, named for example "Morning" and
    // "MorningSanta", then appends the composition to the tree's list. Calls therefore fix the
    // list order.
    StartCameraCompositionScript& composition(const char* name, Vec3 position, Vec3 euler,
                                              float timeOfDay, Vec3 santaSpot) {
        Object& o = scene->createObject(name, holder);
        o.setPosition(position);
        o.setEulerAngles(euler);
        auto& c = o.addComponent<StartCameraCompositionScript>();
        Object& spot = scene->createObject(std::string(name) + "Santa", holder);
        spot.setPosition(santaSpot);
        spot.setEulerAngles({0, 90, 0});
        c.santaPosition = spot;
        tree->startCameras.push_back({timeOfDay, Ref<StartCameraCompositionScript>(c)});
        return c;
    }

    void addCameraAndSanta() {
        Object& santaObject = scene->createObject("Santa", holder);
        santaObject.setTag("Santa");
        santaObject.setLayer(2);
        santaObject.setPosition({0, 0, -4});
        auto& agent = santaObject.addComponent<NavMeshAgent>();
        agent.radius = 0.4f;
        santa = &santaObject.addComponent<SantaControlScript>();
        // The agent is added before the script so that it exists when the reference is set.
        santa->navMeshAgent = agent;
        tree->santa = *santa;

        Object& cameraObject = scene->createObject("GameCamera", holder);
        cameraObject.setTag("MainCamera");
        cameraObject.setPosition({0, 10, -20});
        camera = &cameraObject.addComponent<Camera>();
        gameCamera = &cameraObject.addComponent<GameCameraScript>();
        gameCamera->graphicsCamera = *camera;
        gameCamera->santa = *santa;
        gameCamera->offset = {0, 12, -10};
        // As a child of the camera object, the listener moves along with it; the volumes below
        // hang there too.
        listener = &scene->createObject("Listener", &cameraObject);
        gameCamera->audioListenerObject = *listener;
        auto volume = [&](const char* name) -> PostProcessVolume& {
            return scene->createObject(name, &cameraObject).addComponent<PostProcessVolume>();
        };
        low = &volume("Low");
        medium = &volume("Medium");
        // Only this volume gets a setting of its own; the other three keep their defaults.
        medium->chromaticAberration.intensity = 0.1f;
        high = &volume("High");
        slowMotion = &volume("SlowMotion");
        gameCamera->lowPostProcessVolume = *low;
        gameCamera->mediumPostProcessVolume = *medium;
        gameCamera->highPostProcessVolume = *high;
        gameCamera->slowMotionPostProcessVolume = *slowMotion;
        tree->gameCamera = *gameCamera;

        // Called with rising times, 0.3, 0.8 and 1.0, so the list runs from morning to night. Keep
        // that order when adding one.
        morning = &composition("Morning", {5, 3, -12}, {10, 0, 0}, 0.3f, {1, 0, -3});
        evening = &composition("Evening", {-8, 4, 6}, {15, 120, 0}, 0.8f, {-2, 0, 2});
        // Only the evening sets a focal length and a help light, which leaves the other two as
        // cases with defaults.
        evening->focalLength = 30;
        Object& help = scene->createObject("HelpLight", holder);
        help.addComponent<Light>();
        // The reference takes the object that holds the Light, not the Light component.
        evening->helpLight = help;
        night = &composition("Night", {8, 2, 8}, {5, 225, 0}, 1.0f, {2, 0, 2});
    }

    // These pointers own nothing: the objects belong to the scene, and the pointers are null until
    // SetUp has run.
    SantaControlScript* santa = nullptr;
    Camera* camera = nullptr;
    GameCameraScript* gameCamera = nullptr;
    Object* listener = nullptr;
    PostProcessVolume *low = nullptr, *medium = nullptr, *high = nullptr, *slowMotion = nullptr;
    StartCameraCompositionScript *morning = nullptr, *evening = nullptr, *night = nullptr;
};

}  // namespace camera_test
