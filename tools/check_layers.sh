#!/usr/bin/env bash
# Usage: tools/check_layers.sh
# Fails, naming each line, when a folder includes a library that its target doesn't use. The allowed libraries come
# from the USES of CMakeLists.txt's vialto_library and vialto_program lines, followed down to the bottom. A test
# folder may include what its library may, and desktop/ besides; tests/support/ serves them all and is not checked.
# Inside src/game/, each folder includes only those before it in `game_folders`, and a new folder must take its place there.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

declare -A uses   # library or program folder -> the libraries it names
declare -A folder # program folder -> its target, for messages
libraries=()
while read -r kind args; do
    read -r -a words <<<"$args"
    if [[ $kind == vialto_library ]]; then
        name=${words[0]}
        libraries+=("$name")
    else
        # A program's folder is its pattern's: tools/drive/*.cpp is tools/drive.
        name=$(dirname "${words[1]}")
        [[ $name == src/* ]] && continue # the library's own rule covers it
        folder[$name]=${words[0]}
    fi
    used=""
    for word in "${words[@]}"; do
        [[ $word == vialto_* ]] && used+=" ${word#vialto_}"
    done
    uses[$name]=$used
done < <(sed -nE 's/^(vialto_library|vialto_program)\(([^)]*)\).*/\1 \2/p' CMakeLists.txt | sed 's/ USES / /')

# The libraries that `name` may include: itself and all it uses, directly or not.
allowed() {
    local name=$1 seen=" " queue=("$1")
    while ((${#queue[@]})); do
        local next=${queue[0]}
        queue=("${queue[@]:1}")
        [[ $seen == *" $next "* ]] && continue
        seen+="$next "
        read -r -a more <<<"${uses[$next]:-}"
        queue+=("${more[@]}")
    done
    echo "$seen"
}

is_library() {
    [[ " ${libraries[*]} " == *" $1 "* ]]
}

failures=0
# Checks every include of a library under `path`, quoted or in angle brackets, against the set `permitted`.
check() {
    local path=$1 permitted=$2 label=$3
    [[ -d $path ]] || return 0
    while IFS=: read -r file line text; do
        local included=${text#*[\"<]}
        included=${included%%/*}
        is_library "$included" || continue
        if [[ $permitted != *" $included "* ]]; then
            echo "$file:$line: $label may not include $included/" >&2
            failures=$((failures + 1))
        fi
    done < <(grep -rnE '^\s*#\s*include\s+["<][a-z_]+/' "$path" --include='*.[ch]pp' || true)
}

# A relative include would slip past every rule here, so code in src/, and whatever reaches into it, names the path
# from src/.
while IFS= read -r found; do
    echo "$found: include the path from src/, not from the including file" >&2
    failures=$((failures + 1))
done < <(
    grep -rnE '^\s*#\s*include\s+["<]\.{1,2}/' src --include='*.[ch]pp'
    grep -rnE '^\s*#\s*include\s+["<](\.{1,2}/)+src/' tests tools bench --include='*.[ch]pp'
)

for library in "${libraries[@]}"; do
    check "src/$library" "$(allowed "$library")" "$library"
    check "tests/$library" "$(allowed "$library") desktop $(allowed desktop) " "the tests of $library"
done
check tests/play "$(allowed app)" "the whole-game tests"
for path in "${!folder[@]}"; do
    check "$path" "$(allowed "$path")" "${folder[$path]}"
done

# The game's folders, lowest first: the level model, the solver, stored state and its managers, the shell around the
# screens (panels, ads, loading), the board, the screens, and the debug overlay on top.
game_folders=(levels solver data shell puzzle ui overlay)
below=" "
for name in "${game_folders[@]}"; do
    [[ -d src/game/$name ]] || {
        echo "src/game/$name: listed in game_folders but missing" >&2
        failures=$((failures + 1))
    }
    while IFS=: read -r file line text; do
        included=${text#*[\"<]game/}
        included=${included%%/*}
        if [[ $included != "$name" && $below != *" $included "* ]]; then
            echo "$file:$line: game/$name may not include game/$included/ (see game_folders)" >&2
            failures=$((failures + 1))
        fi
    done < <(grep -rnE '^\s*#\s*include\s+["<]game/[a-z_]+/' "src/game/$name" --include='*.[ch]pp' || true)
    below+="$name "
done
for path in src/game/*/; do
    name=$(basename "$path")
    if [[ " ${game_folders[*]} " != *" $name "* ]]; then
        echo "src/game/$name: not placed in game_folders" >&2
        failures=$((failures + 1))
    fi
done

if ((failures)); then
    echo "$failures include(s) cross the layers: see CMakeLists.txt's USES and game_folders above" >&2
    exit 1
fi
echo "Layers hold"
