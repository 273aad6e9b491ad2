// A physics step's trigger detection against checking every pair of the
// same colliders. Colliders fill a town at an even density (about one per
// 9 square metres); a tenth of them carry kinematic bodies that code moves
// every step, as walkers and cars do. Goals: at 4,000 colliders the step is
// at least 10x faster than every pair (ratio <= 0.1); at 256 it is within
// 1.5x of it.

#include <cmath>
#include <cstdio>
#include <random>
#include <utility>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

struct Town {
    pd::Engine engine;
    std::vector<pd::Collider*> colliders;
    std::vector<bool> hasBody;
    std::vector<pd::GameObject*> movers;
    std::vector<pd::Vec3> moverVelocity;
    float side;
    std::mt19937 random{7};

    explicit Town(int count) : side(std::sqrt(static_cast<float>(count)) * 3.0f) {
        auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
        for (int i = 0; i < count; ++i) {
            pd::GameObject& o = engine.createObject("c");
            o.transform().setPosition({uniform(0, side), 0, uniform(0, side)});
            o.transform().setEulerAngles({0, uniform(0, 360), 0});
            pd::Collider* c;
            if (i % 3 == 0) {
                auto& s = o.addComponent<pd::SphereCollider>();
                s.radius = uniform(0.3f, 1.2f);
                c = &s;
            } else {
                auto& b = o.addComponent<pd::BoxCollider>();
                b.size = {uniform(0.5f, 3), 2, uniform(0.5f, 3)};
                c = &b;
            }
            c->isTrigger = uniform(0, 1) < 0.3f;
            const bool moving = i % 10 == 0;
            if (moving) {
                auto& body = o.addComponent<pd::Rigidbody>();
                body.isKinematic = true;
                movers.push_back(&o);
                moverVelocity.push_back({uniform(-5, 5), 0, uniform(-5, 5)});
            }
            colliders.push_back(c);
            hasBody.push_back(moving);
        }
        engine.physics().step(0.02f);
    }

    void moveMovers() {
        for (std::size_t i = 0; i < movers.size(); ++i) {
            pd::Vec3 p = movers[i]->transform().position() + moverVelocity[i] * 0.02f;
            p.x = std::fmod(p.x + side, side);
            p.z = std::fmod(p.z + side, side);
            movers[i]->transform().setPosition(p);
        }
    }

    // What a world without a broad phase does each step: take every shape
    // from its transform, then test every pair that could be a contact.
    std::size_t everyPair(std::vector<pd::ColliderShape>& shapes, std::vector<std::pair<int, int>>& pairs) const {
        shapes.clear();
        pairs.clear();
        for (const pd::Collider* c : colliders) shapes.push_back(c->worldShape());
        const int n = static_cast<int>(colliders.size());
        for (int a = 0; a < n; ++a)
            for (int b = a + 1; b < n; ++b) {
                if (!(hasBody[static_cast<std::size_t>(a)] || hasBody[static_cast<std::size_t>(b)])) continue;
                if (!(colliders[static_cast<std::size_t>(a)]->isTrigger || colliders[static_cast<std::size_t>(b)]->isTrigger))
                    continue;
                if (pd::shapesOverlap(shapes[static_cast<std::size_t>(a)], shapes[static_cast<std::size_t>(b)]))
                    pairs.emplace_back(a, b);
            }
        return pairs.size();
    }
};

void BM_TriggerStepVersusEveryPair(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Town town(count);
    pd::PhysicsWorld& world = town.engine.physics();
    std::vector<pd::ColliderShape> shapes;
    std::vector<std::pair<int, int>> pairs;
    pd::bench::PairTimer timer;
    long steps = 0;
    std::size_t mismatches = 0, contacts = 0;
    for (auto _ : state) {
        town.moveMovers();
        timer.target([&] { world.step(0.02f); });
        std::size_t expected = 0;
        timer.baseline([&] { expected = town.everyPair(shapes, pairs); });
        contacts += world.contactCount();
        mismatches += world.contactCount() != expected ? 1 : 0;
        ++steps;
    }
    state.counters["contacts_per_step"] = static_cast<double>(contacts) / static_cast<double>(steps);
    if (mismatches) std::printf("  %zu steps disagreed with the every-pair count\n", mismatches);
    char what[96];
    std::snprintf(what, sizeof what, "trigger step vs every pair, %d colliders", count);
    timer.report(state, what, count >= 4000 ? 0.1 : 1.5, static_cast<double>(steps));
}
BENCHMARK(BM_TriggerStepVersusEveryPair)->Arg(256)->Arg(4000)->MinTime(0.5)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
