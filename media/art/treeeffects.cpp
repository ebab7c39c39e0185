// The particle effects of world 1's scene, placed on the pillars, chains,
// shackle, lantern and crown that treescene.cpp draws (TreeLayout.h). The
// scene waits on some of them, so those end by themselves: each ray's first
// emitter, each chain burst's second (the chain goes with it) and the whole
// burst, the shackle burst's first, each energy's first, the crystal's fourth
// and the finale's crystal. The rain, the pillar lights, the lantern fire and
// the crown's glow loop until the scene switches their loop off, and die out
// soon after.
#include <cmath>
#include <string>
#include <vector>

#include "media/art/TreeLayout.h"
#include "tools/imagegen/ImageFiles.h"
#include "tools/imagegen/Recipe.h"
#include "tools/imagegen/SpriteScript.h"

using namespace art;
using namespace tree;

namespace {

// One emitter of a ".particle" file: the keys in the order the engine reads
// them; times of the emitter in tenths, of its particles in hundredths.
struct Emitter {
    // Sprite file name, written into the emitter's Sprite table as Image.
    std::string image;
    // When true, ToLua adds BlendMode "add". The rain, the falling chain links and the stone
    // shards set it false, so their sprites draw without that blend.
    bool add = true;
    // Emitter position, rounded to whole pixels when written. With randX or randY set, the effects
    // here use it as the top-left corner of the spawn area.
    double x = 0, y = 0;
    // Example: Ray's flash has start 8 and life 1, so it runs from 0.8 s to 0.9 s.
    double start = 0, life = 0; // tenths
    // Written as Loop = 1 only when true. When false the key is left out.
    bool loop = false;
    int quota = 10;
    double perSecond = 10;
    // Size of the spawn area. The rain's -40 plus 880 spans x from -40 to 840. RandPos is left out
    // when both values are zero.
    double randX = 0, randY = 0;
    // Example: the rain's 55 means streaks live about 0.55 s.
    double lifeTime = 100, randLifeTime = 0; // hundredths
    double direction = 0, randDirection = 0, velocity = 0, randVelocity = 0;
    // The Gravity line is written only when gravity is nonzero, so a gravityDirection set alone is
    // dropped.
    double gravity = 0, gravityDirection = 0;
    double spin = 0, randSpin = 0;
    bool moveParticles = false;
    // Each row ends with a key from 0 to 100. Size rows put two dimensions before it, and colour
    // rows put four values in 0..1. Both lists are always written, even when empty.
    std::vector<std::vector<double>> sizes, colours;
    // Energy gives its head and its trail the same path, so both follow one curve.
    std::vector<std::vector<double>> path; // {x, y, seconds}
};

// Turns rows into a Lua table of tables, for example {{5, 48, 0}, {5, 48, 100}}. An empty vector
// gives "{}", and an empty row gives "{}" in its place.
std::string List(const std::vector<std::vector<double>>& rows)
{
    std::string out = "{";
    for (size_t i = 0; i < rows.size(); ++i) {
        // Only rows after the first get a leading comma, so the table never opens with ", {".
        out += i ? ", {" : "{";
        for (size_t j = 0; j < rows[i].size(); ++j)
            out += (j ? ", " : "") + Number(rows[i][j]);
        out += "}";
    }
    return out + "}";
}

// Builds one emitter's table in the key order the engine reads. Start, life, quota, rate, lifetime
// and direction are always written. Optional keys are skipped while they hold their zero or false
// defaults. The text ends in "},\n", so Write can simply concatenate the emitters.
std::string ToLua(const Emitter& e)
{
    // Only Pos is rounded, and std::round takes halves away from zero (12.5 becomes 13). RandPos
    // and the lists are written unrounded.
    std::string s = "  {\n    Sprite = {Image = \"" + e.image + "\"" + (e.add ? ", BlendMode = \"add\"" : "") +
                    ", Pos = {" + Number(std::round(e.x)) + ", " + Number(std::round(e.y)) + "}},\n";
    s += "    PartSysStartTime = " + Number(e.start) + ", PartSysLifeTime = " + Number(e.life);
    if (e.loop)
        s += ", Loop = 1";
    s += ", ParticlesQuota = " + Number(e.quota) + ", PerSecond = " + Number(e.perSecond) + ",\n";
    if (e.randX || e.randY)
        s += "    RandPos = {" + Number(e.randX) + ", " + Number(e.randY) + "},\n";
    s += "    LifeTime = " + Number(e.lifeTime) + ", RandLifeTime = " + Number(e.randLifeTime) +
         ", Direction = " + Number(e.direction) + ", RandDirection = " + Number(e.randDirection) +
         ", Velocity = " + Number(e.velocity) + ", RandVelocity = " + Number(e.randVelocity) + ",\n";
    if (e.gravity)
        s += "    Gravity = " + Number(e.gravity) + ", GravityDirection = " + Number(e.gravityDirection) + ",\n";
    if (e.spin || e.randSpin)
        s += "    Spin = " + Number(e.spin) + ", RandSpin = " + Number(e.randSpin) + ",\n";
    if (e.moveParticles)
        s += "    MoveParticles = 1,\n";
    s += "    SizeList = " + List(e.sizes) + ",\n    ColourList = " + List(e.colours) + ",\n";
    if (!e.path.empty())
        s += "    Moveable = {Velocity = 1, List3 = " + List(e.path) + "},\n";
    return s + "  },\n";
}

// Writes header, the about comment, then "name = {", each emitter in vector order, and "}" to
// folder + name + ".particle". The folder is joined with no separator added. The table and the
// file share the name. Reordering the vector changes which emitter counts as the "first" or
// "second" that the about lines name.
void Write(const std::string& folder, const std::string& name, const std::string& about,
           const std::vector<Emitter>& emitters)
{
    std::string text = GeneratedHeader("media/art/treeeffects.cpp") + about + name + " = {\n";
    for (const Emitter& e : emitters)
        text += ToLua(e);
    WriteTextFile(folder + name + ".particle", text + "}\n");
}

// Rain over the whole valley: thin streaks falling slightly slanted.
void Rain(const std::string& folder)
{
    // One looping emitter with a 0.5 s cycle.
    Emitter e;
    e.image = "particle_dot.png";
    e.add = false;
    e.x = -40, e.y = -80, e.randX = 880, e.randY = 360;
    e.loop = true, e.life = 5;
    // 260 streaks a second living about 0.55 s keeps roughly 143 alive, under the quota of 220.
    e.quota = 220, e.perSecond = 260;
    e.lifeTime = 55, e.randLifeTime = 20;
    e.direction = 8, e.randDirection = 0.05, e.velocity = 760;
    // Streaks keep one 5 by 48 size. Their alpha rises to 0.5 by key 20 and reaches 0 at 100.
    e.sizes = {{5, 48, 0}, {5, 48, 100}};
    e.colours = {
        {0.8, 0.86, 0.95, 0, 0}, {0.8, 0.86, 0.95, 0.5, 20}, {0.75, 0.8, 0.9, 0.35, 80}, {0.7, 0.75, 0.85, 0, 100}};
    Write(folder, "tree_rain", "-- Rain over the valley; it stops once the scene switches its loop off.\n", {e});
}

// A pillar's top, lit: a warm glow breathing and motes rising from it.
void PillarLight(const std::string& folder, int k)
{
    // Scales the glow to the pillar's width. A 56-wide pillar gives s = 1, whose glow swells from
    // 70x50 to 110x80. An 84-wide pillar gives 1.5, which swells from 105x75.
    const Pillar& p = kPillars[k];
    const double s = p.w / 56.0;
    Emitter glow;
    glow.image = "particle_glow.png";
    glow.x = p.x, glow.y = p.top + 2;
    glow.loop = true, glow.life = 5;
    // 1.2 glows a second, each living 2.5 s, makes about three at once, which matches the quota.
    glow.quota = 3, glow.perSecond = 1.2;
    glow.lifeTime = 250;
    glow.sizes = {{70 * s, 50 * s, 0}, {110 * s, 80 * s, 50}, {70 * s, 50 * s, 100}};
    glow.colours = {{1, 0.9, 0.6, 0, 0}, {1, 0.9, 0.6, 0.55, 50}, {1, 0.9, 0.6, 0, 100}};
    Emitter motes;
    motes.image = "particle_star4.png";
    // Starting 0.4 of the width left of the middle and spreading over 0.8 of it, the motes cover
    // the middle 80% of the cap.
    motes.x = p.x - p.w * 0.4, motes.y = p.top - 2, motes.randX = p.w * 0.8, motes.randY = 4;
    motes.loop = true, motes.life = 5;
    motes.quota = 12, motes.perSecond = 5;
    motes.lifeTime = 150, motes.randLifeTime = 60;
    motes.direction = 180, motes.randDirection = 0.5, motes.velocity = 26;
    motes.randSpin = 6;
    motes.sizes = {{10, 10, 0}, {24, 24, 40}, {6, 6, 100}};
    motes.colours = {{1, 0.95, 0.7, 0, 0}, {1, 0.95, 0.7, 0.9, 30}, {1, 0.85, 0.5, 0, 100}};
    // Files are numbered from 1, so pillar index 0 writes tree_pillar_light1.
    Write(folder, "tree_pillar_light" + std::to_string(k + 1),
          "-- The light on pillar " + std::to_string(k + 1) + "'s top; it goes out once its loop is off.\n",
          {glow, motes});
}

// A ray of sunlight falls on a pillar: a column of light that brightens and
// narrows onto the cap, with sparkles running down it, then a flash.
void Ray(const std::string& folder, int k)
{
    const Pillar& p = kPillars[k];
    // h is the cap's y, the distance from y 0 down to the cap, and the column and sparkles scale
    // with it.
    const double h = p.top;
    Emitter column;
    column.image = "particle_glow.png";
    // Centred halfway down to the cap.
    column.x = p.x, column.y = h * 0.5;
    column.life = 8;
    column.quota = 3, column.perSecond = 4;
    column.lifeTime = 100;
    // For a cap at y 256, the column's height goes from 360 to 400 as it narrows from 90 to 40
    // wide.
    column.sizes = {{90, h / 64.0 * 100 * 0.9, 0}, {40, h / 64.0 * 100, 100}};
    column.colours = {{1, 0.97, 0.8, 0, 0}, {1, 0.97, 0.8, 0.6, 40}, {1, 0.95, 0.75, 0, 100}};
    Emitter sparkles;
    sparkles.image = "particle_star4.png";
    // Sparkles spawn within 10 px of the pillar's middle, over the top 40% of the height above the
    // cap.
    sparkles.x = p.x - 10, sparkles.y = 0, sparkles.randX = 20, sparkles.randY = h * 0.4;
    sparkles.life = 8;
    sparkles.quota = 40, sparkles.perSecond = 30;
    sparkles.lifeTime = 70, sparkles.randLifeTime = 20;
    sparkles.direction = 0, sparkles.randDirection = 0.1, sparkles.velocity = h * 0.9;
    sparkles.sizes = {{14, 14, 0}, {26, 26, 50}, {8, 8, 100}};
    sparkles.colours = {{1, 1, 0.85, 0.9, 0}, {1, 0.9, 0.6, 0, 100}};
    Emitter flash;
    flash.image = "particle_flare.png";
    flash.x = p.x, flash.y = p.top + 2;
    // The flash begins at 0.8 s, as the column and sparkles (life 8) stop, and lasts 0.1 s.
    flash.start = 8, flash.life = 1;
    flash.quota = 1, flash.perSecond = 30;
    flash.lifeTime = 60;
    flash.sizes = {{20, 20, 0}, {120, 120, 40}, {40, 40, 100}};
    flash.colours = {{1, 1, 0.9, 1, 0}, {1, 0.9, 0.6, 0, 100}};
    Write(folder, "tree_rey_pillar" + std::to_string(k + 1),
          "-- A ray falls on pillar " + std::to_string(k + 1) + "; when its first emitter ends the pillar is lit.\n",
          {column, sparkles, flash});
}

// A chain breaks: a flash runs along it (the chain is gone when the flash
// ends), then its links fall and scatter sparks.
void ChainBurst(const std::string& folder, int k)
{
    const Pillar& p = kPillars[k];
    // Pillars 0 and 1 chain to the ring's left point, and pillars 2 and 3 to its right.
    const double x0 = p.x, x1 = k < 2 ? kRingLeftX : kRingRightX;
    const double y0 = p.top + 8, y1 = kRingY;
    // The spawn box spans the chain whichever way it runs. With the pillar at x 120, top 200 and
    // the ring at (300, 260), the box is x 120..300 and y 208..276, since 52 + 16 = 68 tall.
    const double left = std::min(x0, x1), width = std::fabs(x1 - x0);
    Emitter links;
    links.image = "particle_chain.png";
    links.add = false;
    links.x = left, links.y = std::min(y0, y1), links.randX = width, links.randY = std::fabs(y1 - y0) + 16;
    // The links start at 0.3 s, just as the flash's life of 3 tenths (from 0) ends, which is when
    // the chain is gone.
    links.start = 3, links.life = 3;
    // The rate grows with the chain's width, for example 90 a second for a 180-wide chain. Quota
    // 40 still caps how many are alive.
    links.quota = 40, links.perSecond = width / 2;
    links.lifeTime = 90, links.randLifeTime = 30;
    links.direction = 180, links.randDirection = 2.4, links.velocity = 60, links.randVelocity = 3;
    // Gravity direction 0 with gravity 520 pulls the links in the way the scene shows as falling.
    links.gravity = 520, links.gravityDirection = 0;
    links.spin = 8, links.randSpin = 6;
    links.sizes = {{45, 45, 0}, {40, 40, 100}};
    links.colours = {{0.6, 0.58, 0.62, 1, 0}, {0.6, 0.58, 0.62, 1, 70}, {0.6, 0.58, 0.62, 0, 100}};
    Emitter flash;
    flash.image = "particle_spark.png";
    flash.x = left, flash.y = std::min(y0, y1), flash.randX = width, flash.randY = std::fabs(y1 - y0) + 16;
    flash.life = 3;
    flash.quota = 60, flash.perSecond = 160;
    flash.lifeTime = 30, flash.randLifeTime = 10;
    flash.randDirection = 6.28, flash.velocity = 40;
    flash.randSpin = 6;
    flash.sizes = {{60, 60, 0}, {120, 120, 40}, {20, 20, 100}};
    flash.colours = {{1, 1, 0.9, 1, 0}, {1, 0.8, 0.4, 0.8, 50}, {1, 0.6, 0.2, 0, 100}};
    Write(folder, "tree_chain" + std::to_string(k + 1),
          "-- Chain " + std::to_string(k + 1) + " breaks: it vanishes when the flash (the second emitter) ends.\n",
          {links, flash});
}

void ShackleBurst(const std::string& folder)
{
    // Both emitters centre on the middle of the shackle's rectangle.
    const double cx = kShackleX + kShackleW / 2.0, cy = kShackleY + kShackleH / 2.0;
    Emitter flash;
    flash.image = "particle_flare.png";
    flash.x = cx, flash.y = cy;
    flash.life = 4;
    flash.quota = 3, flash.perSecond = 8;
    flash.lifeTime = 50;
    flash.spin = 1, flash.randSpin = 6;
    flash.sizes = {{40, 40, 0}, {200, 160, 50}, {60, 60, 100}};
    flash.colours = {{1, 1, 0.9, 1, 0}, {1, 0.85, 0.5, 0.8, 50}, {1, 0.6, 0.3, 0, 100}};
    Emitter shards;
    shards.image = "particle_stone.png";
    shards.add = false;
    // The shards fill an 80 by 20 box centred on the shackle.
    shards.x = cx - 40, shards.y = cy - 10, shards.randX = 80, shards.randY = 20;
    // The shards begin at 0.4 s, as the flash's life of 4 tenths ends and the shackle vanishes.
    shards.start = 4, shards.life = 2;
    shards.quota = 24, shards.perSecond = 100;
    shards.lifeTime = 110, shards.randLifeTime = 30;
    shards.direction = 180, shards.randDirection = 2.8, shards.velocity = 120, shards.randVelocity = 2;
    shards.gravity = 600, shards.gravityDirection = 0;
    shards.spin = 10, shards.randSpin = 6;
    shards.sizes = {{40, 30, 0}, {34, 26, 100}};
    shards.colours = {{0.35, 0.34, 0.4, 1, 0}, {0.35, 0.34, 0.4, 1, 70}, {0.35, 0.34, 0.4, 0, 100}};
    Write(folder, "tree_shackle_balst",
          "-- The shackle bursts: it is gone when the flash (the first emitter) ends; its pieces fall.\n",
          {flash, shards});
}

// A pillar's light flows into the crown: a bright head along a curve from the
// pillar's top to the fork, sparks trailing behind.
void Energy(const std::string& folder, int k)
{
    const Pillar& p = kPillars[k];
    // The curve's middle point lies halfway between pillar and trunk, 70 px above whichever of the
    // cap and the fork is higher. A pillar at (100, 300) with the trunk at 400 and the fork at 250
    // gives (250, 180).
    const double midX = (p.x + kTrunkX) / 2, midY = std::min(p.top, kForkY) - 70;
    // The path ends 30 px above the fork, the same point the bloom uses.
    const std::vector<std::vector<double>> path = {{p.x, p.top, 0}, {midX, midY, 0.9}, {kTrunkX, kForkY - 30, 0.9}};
    Emitter head;
    head.image = "particle_glow.png";
    head.x = p.x, head.y = p.top;
    // The head lives 2 s, the trail stops at 1.8 s, and the bloom starts at 1.8 s, so the bloom
    // appears as the trail ends.
    head.life = 20;
    // Quota 1 keeps a single head particle, however high the rate.
    head.quota = 1, head.perSecond = 30;
    head.lifeTime = -100;
    head.moveParticles = true;
    head.sizes = {{50, 50, 0}, {70, 70, 100}};
    head.colours = {{1, 0.95, 0.7, 1, 0}};
    head.path = path;
    Emitter trail;
    trail.image = "particle_star4.png";
    trail.x = p.x, trail.y = p.top, trail.randX = 6, trail.randY = 6;
    trail.life = 18;
    // 60 sparks a second at about 0.6 s each keeps some 36 alive, under the quota of 80.
    trail.quota = 80, trail.perSecond = 60;
    trail.lifeTime = 60, trail.randLifeTime = 30;
    trail.randDirection = 6.28, trail.velocity = 14;
    trail.randSpin = 6;
    trail.sizes = {{24, 24, 0}, {8, 8, 100}};
    trail.colours = {{1, 1, 0.8, 1, 0}, {1, 0.8, 0.4, 0, 100}};
    trail.path = path;
    Emitter bloom;
    bloom.image = "particle_glow.png";
    bloom.x = kTrunkX, bloom.y = kForkY - 30;
    bloom.start = 18, bloom.life = 2;
    bloom.quota = 2, bloom.perSecond = 20;
    bloom.lifeTime = 80;
    bloom.sizes = {{60, 60, 0}, {180, 160, 40}, {120, 100, 100}};
    bloom.colours = {{1, 0.95, 0.7, 0.8, 0}, {1, 0.9, 0.6, 0, 100}};
    Write(folder, "tree_energy" + std::to_string(k + 1),
          "-- Pillar " + std::to_string(k + 1) +
              "'s light flies into the crown; the next follows when its head arrives.\n",
          {head, trail, bloom});
}

void Fire(const std::string& folder)
{
    Emitter halo;
    halo.image = "particle_glow.png";
    halo.x = kLanternX, halo.y = kLanternY;
    halo.loop = true, halo.life = 5;
    // Two halos a second living 1.5 s makes three at once, matching the quota.
    halo.quota = 3, halo.perSecond = 2;
    halo.lifeTime = 150;
    halo.sizes = {{60, 60, 0}, {80, 80, 50}, {60, 60, 100}};
    halo.colours = {{1, 0.75, 0.35, 0, 0}, {1, 0.75, 0.35, 0.7, 50}, {1, 0.75, 0.35, 0, 100}};
    Emitter flame;
    flame.image = "particle_dot.png";
    // Flames spawn within 2 px either side of the lantern's x, just below its point.
    flame.x = kLanternX - 2, flame.y = kLanternY + 4, flame.randX = 4, flame.randY = 2;
    flame.loop = true, flame.life = 5;
    flame.quota = 20, flame.perSecond = 24;
    flame.lifeTime = 45, flame.randLifeTime = 20;
    flame.direction = 180, flame.randDirection = 0.4, flame.velocity = 18;
    flame.sizes = {{14, 20, 0}, {6, 10, 100}};
    flame.colours = {{1, 1, 0.8, 1, 0}, {1, 0.7, 0.2, 0.8, 50}, {1, 0.4, 0.1, 0, 100}};
    Write(folder, "tree_fire", "-- The lantern's fire, burning for good.\n", {halo, flame});
}

// Golden motes drifting up through the crown once the tree is awake.
void CrownGlow(const std::string& folder)
{
    Emitter motes;
    motes.image = "particle_star4.png";
    // The motes spawn over a 340-wide box centred on the trunk, from y 60 to 290.
    motes.x = kTrunkX - 170, motes.y = 60, motes.randX = 340, motes.randY = 230;
    motes.loop = true, motes.life = 5;
    // 16 a second at about 3 s each keeps around 48 alive, under the quota of 60.
    motes.quota = 60, motes.perSecond = 16;
    motes.lifeTime = 300, motes.randLifeTime = 100;
    motes.direction = 180, motes.randDirection = 0.8, motes.velocity = 12;
    motes.randSpin = 6;
    motes.sizes = {{8, 8, 0}, {28, 28, 50}, {8, 8, 100}};
    motes.colours = {{1, 0.95, 0.6, 0, 0}, {1, 0.95, 0.6, 0.9, 50}, {1, 0.85, 0.4, 0, 100}};
    Write(folder, "tree_l_l", "-- Light drifting up through the crown.\n", {motes});
}

// The crystal gathers in the crown: a glow, motes, twinkles and, in the fourth
// emitter, the light gathering; when that ends the crystal of the finale shows.
void Crystal(const std::string& folder)
{
    Emitter glow;
    glow.image = "particle_glow.png";
    glow.x = kCrystalX, glow.y = kCrystalY;
    // The glow runs 4.5 s, the longest emitter in this file.
    glow.life = 45;
    glow.quota = 4, glow.perSecond = 1.5;
    glow.lifeTime = 250;
    glow.sizes = {{120, 120, 0}, {200, 200, 50}, {140, 140, 100}};
    glow.colours = {{0.7, 0.9, 1, 0, 0}, {0.75, 0.9, 1, 0.6, 50}, {0.7, 0.9, 1, 0, 100}};
    Emitter motes;
    motes.image = "particle_dot.png";
    motes.x = kCrystalX - 150, motes.y = kCrystalY - 120, motes.randX = 300, motes.randY = 240;
    motes.life = 20;
    motes.quota = 60, motes.perSecond = 40;
    motes.lifeTime = 80, motes.randLifeTime = 30;
    motes.randDirection = 6.28, motes.velocity = 8;
    motes.sizes = {{4, 4, 0}, {12, 12, 50}, {2, 2, 100}};
    motes.colours = {{0.8, 0.95, 1, 0, 0}, {0.8, 0.95, 1, 1, 50}, {0.6, 0.8, 1, 0, 100}};
    Emitter twinkles;
    twinkles.image = "particle_star8.png";
    twinkles.x = kCrystalX - 60, twinkles.y = kCrystalY - 60, twinkles.randX = 120, twinkles.randY = 120;
    twinkles.start = 5, twinkles.life = 25;
    twinkles.quota = 12, twinkles.perSecond = 8;
    twinkles.lifeTime = 60, twinkles.randLifeTime = 20;
    twinkles.randSpin = 6;
    twinkles.sizes = {{10, 10, 0}, {40, 40, 50}, {10, 10, 100}};
    twinkles.colours = {{1, 1, 1, 0, 0}, {0.85, 0.95, 1, 1, 50}, {0.7, 0.85, 1, 0, 100}};
    Emitter gather;
    gather.image = "particle_flare.png";
    gather.x = kCrystalX, gather.y = kCrystalY;
    // Gather runs from 0.2 s to 1.8 s. That is the end the scene waits on, so the finale's crystal
    // shows while the glow, motes and twinkles (which run until 3.0 s) go on.
    gather.start = 2, gather.life = 16;
    gather.quota = 6, gather.perSecond = 4;
    gather.lifeTime = 70;
    gather.spin = 1.5, gather.randSpin = 6;
    // Flares shrink from 160 to 30 while their alpha climbs to 1, so the light draws inward and
    // brightens.
    gather.sizes = {{160, 160, 0}, {30, 30, 100}};
    gather.colours = {{0.8, 0.95, 1, 0, 0}, {0.85, 0.95, 1, 0.9, 60}, {1, 1, 1, 1, 100}};
    // The emitter order here is what makes gather the fourth.
    Write(folder, "tree_crystal",
          "-- The crystal gathers in the crown; the finale's crystal shows when the fourth emitter ends.\n",
          {glow, motes, twinkles, gather});
}

// The finale: the crystal shines out, a ring of light spreads, shards spin.
// The world's end waits for this one, so it ends by itself.
void CrystalFinale(const std::string& folder)
{
    Emitter crystal;
    crystal.image = "particle_shard.png";
    crystal.x = kCrystalX, crystal.y = kCrystalY;
    // A life of 0.1 s at 30 a second could emit about three, but quota 1 holds it to one crystal.
    // That crystal lives 300 hundredths, the three seconds the about line gives.
    crystal.life = 1;
    crystal.quota = 1, crystal.perSecond = 30;
    crystal.lifeTime = 300;
    crystal.sizes = {{10, 14, 0}, {60, 84, 15}, {56, 78, 80}, {72, 100, 100}};
    crystal.colours = {{0.7, 0.9, 1, 0, 0}, {0.7, 0.9, 1, 0.85, 15}, {0.7, 0.9, 1, 0.85, 80}, {0.9, 1, 1, 0, 100}};
    Emitter ring;
    ring.image = "particle_ring.png";
    ring.x = kCrystalX, ring.y = kCrystalY;
    ring.life = 12;
    ring.quota = 4, ring.perSecond = 2.5;
    ring.lifeTime = 120;
    // Each ring grows from 20 to 500 over 1.2 s. At 2.5 a second for 1.2 s, about three rings go
    // out.
    ring.sizes = {{20, 20, 0}, {500, 500, 100}};
    ring.colours = {{0.8, 0.95, 1, 0.9, 0}, {0.7, 0.9, 1, 0, 100}};
    Emitter shards;
    shards.image = "particle_star8.png";
    // Shards spawn within 4 px of the crystal's centre.
    shards.x = kCrystalX - 4, shards.y = kCrystalY - 4, shards.randX = 8, shards.randY = 8;
    shards.life = 15;
    shards.quota = 80, shards.perSecond = 50;
    shards.lifeTime = 110, shards.randLifeTime = 40;
    shards.randDirection = 6.28, shards.velocity = 150, shards.randVelocity = 2;
    shards.spin = 6, shards.randSpin = 6;
    shards.sizes = {{30, 30, 0}, {10, 10, 100}};
    shards.colours = {{1, 1, 1, 1, 0}, {0.7, 0.9, 1, 0, 100}};
    Write(folder, "tree_crystal_m", "-- The finale's crystal: it shines out for three seconds and fades.\n",
          {crystal, ring, shards});
}

} // namespace

int main(int argc, char** argv)
{
    // RunRecipe passes the output folder, which every writer joins straight to its file name.
    return RunRecipe(argc, argv, [](const std::string& folder) {
        Rain(folder);
        // Pillar indices 0 to 3 give four files of each kind, numbered 1 to 4, so kPillars needs
        // at least four entries. With the rain and the five single files after the loop, 22 files
        // are written in all.
        for (int k = 0; k < 4; ++k) {
            PillarLight(folder, k);
            Ray(folder, k);
            ChainBurst(folder, k);
            Energy(folder, k);
        }
        ShackleBurst(folder);
        Fire(folder);
        CrownGlow(folder);
        Crystal(folder);
        CrystalFinale(folder);
    });
}
