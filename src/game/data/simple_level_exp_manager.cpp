/*
 * Parses the built-in layouts into a map by level number, from which group B's levels are then
 * replaced. `Init` fills the map and `GetSimpleLevel` only reads it.
 */
#include "game/data/simple_level_exp_manager.hpp"

#include "game/data/experiment_manager.hpp"
#include "game/levels/level_parser.hpp"

namespace vialto::game {
namespace {

struct Layout {
    int levelNumber;
    bool isHideLevel;
    const char* text;
};

constexpr Layout kLayouts[] = {
    {314, true, "['fjfc','flaa','kelk','fjka','gech','cidj','dhbe','gebb','cjld','diii','kagl','hbhg','****','****']"},
    {326, true, "['gbjg','hlke','bcji','cgek','kfdd','cdjb','iaae','aafh','fdhk','fihl','ilbj','celg','****','****']"},
    {340, false, "['dclj','ajbl','feie','cjbk','eaaf','khid','eflk','ahdj','liig','cbhb','cghf','ggdk','****','****']"},
    {358, false, "['dahg','djed','lich','bgei','kfaj','hjlk','kbfd','alje','ikgi','afch','bgcf','bcle','****','****']"},
    {920, false, "['aeal','fikj','jaja','gkhg','hldl','dehd','liec','cgic','gkjh','efib','fdfc','kbbb','****','****']"},
};

}  // namespace

void SimpleLevelExpManager::Init() {
    for (const Layout& layout : kLayouts) {
        NormalLevel& level = _simpleLevels[layout.levelNumber] = LevelParser::ToNormal(layout.text);
        // The parser is given the text alone, so the number and the hidden flag are set here.
        level.levelIndex = layout.levelNumber;
        level.isHideLevel = layout.isHideLevel;
    }
}

NormalLevel SimpleLevelExpManager::GetSimpleLevel(int sourceIndex, const NormalLevel& originLevel) const {
    // The group is asked for on each call; outside group B the map is not consulted.
    if (!ExperimentManager::Exp6().IsExpB()) return originLevel;
    // The map counts from 1 and the caller from 0: index 313 finds level 314.
    const auto found = _simpleLevels.find(sourceIndex + 1);
    return found == _simpleLevels.end() ? originLevel : found->second;
}

}  // namespace vialto::game
