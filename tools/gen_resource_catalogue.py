#!/usr/bin/env python3
"""Writes the C++ side of the resource catalogue from content/catalogue.tsv, so the names
in the code and in the manifest come from one table and cannot drift apart.

    gen_resource_catalogue.py CATALOGUE.tsv OUT_DIR

OUT_DIR/resources/ResourceCatalogue.h     the globals, the ids and the functions
OUT_DIR/resources/ResourceCatalogueData.cpp  the globals' definitions, gResources, the name
                                          and kind tables and the per-group extractions
"""
import csv
import os
import sys

GROUP_ORDER = ["Init", "LoadingScreen", "LoadingThread", "Help", "Mode", "Fame", "Story",
               "StoryEnd", "Trophy", "Map", "LSBack", "Localization"]
CTYPE = {"image": "Image*", "sound": "int", "font": "Font*"}
KIND = {"image": "RESOURCE_KIND_IMAGE", "sound": "RESOURCE_KIND_SOUND", "font": "RESOURCE_KIND_FONT"}
BANNER = "// Generated from content/catalogue.tsv by tools/gen_resource_catalogue.py; do not edit.\n"


def read(path):
    with open(path, encoding="utf-8", newline="") as f:
        rows = list(csv.DictReader(f, delimiter="\t"))
    for expected, row in enumerate(rows):
        if int(row["id"]) != expected:
            sys.exit("catalogue ids are not consecutive at %s" % row["id"])
    return rows


def header(rows):
    out = [BANNER, "// The game's resources: one global per resource, named like it, holding the loaded\n"
           "// object without owning it; ids 0..%d in manifest groups, %d meaning none.\n" % (len(rows) - 1, len(rows)),
           "#pragma once\n\nnamespace Tolo {\n\nclass Font;\nclass Image;\nclass ResourceManager;\n\n"]
    for row in rows:
        out.append("extern %s %s;\n" % (CTYPE[row["kind"]], row["name"]))
    out.append("\nenum ResourceId : int {\n")
    for row in rows:
        out.append("    %s_ID = %s,\n" % (row["name"], row["id"]))
    out.append("    RESOURCE_ID_MAX = %d\n};\n\n" % len(rows))
    out.append("enum ResourceKind : unsigned char { RESOURCE_KIND_IMAGE, RESOURCE_KIND_SOUND, RESOURCE_KIND_FONT };\n\n")
    out.append("// The addresses of the globals in id order; nothing writes it.\n")
    out.append("extern void* const gResources[RESOURCE_ID_MAX];\n")
    out.append("extern const char* const gResourceNames[RESOURCE_ID_MAX];\n")
    out.append("extern const ResourceKind gResourceKinds[RESOURCE_ID_MAX];\n")
    out.append("// Set by every extraction so the value-to-id map is rebuilt on its next use.\n")
    out.append("extern bool gNeedRecalcVariableToIdMap;\n\n")
    for group in GROUP_ORDER:
        out.append("bool Extract%sResources(ResourceManager* manager);\n" % group)
    out.append("""// Runs the extraction of the group named exactly so; false for any other name.
bool ExtractResourcesByName(ResourceManager* manager, const char* name);
// Copies the globals of ids first..last from the manager, stopping at the first it lacks.
bool ExtractResourceRange(ResourceManager* manager, int first, int last);

// "" above the last id (negative ids included).
const char* GetStringIdById(int id);
// RESOURCE_ID_MAX for a name no resource has.
int GetIdByStringId(const char* name);
// The highest id whose global holds the value; RESOURCE_ID_MAX when none does.
int GetIdByVariable(const void* value);
int GetIdByImage(Image* image);
int GetIdByFont(Font* font);
int GetIdBySound(int sound);
Image* GetImageById(int id);
int GetSoundById(int id);
Font* GetFontById(int id);
Image** GetImageRefById(int id);
int* GetSoundRefById(int id);
Font** GetFontRefById(int id);
// The id's image, loaded now when needed, also stored in its global.
Image* LoadImageById(ResourceManager* manager, int id);
// Gives the manager's entry the image (which it then owns) and sets the global.
void ReplaceImageById(ResourceManager* manager, int id, Image* image);

} // namespace Tolo
""")
    return "".join(out)


def id_runs(ids):
    """The ids as runs of consecutive ids, (first, last) each: the ids a later release added
    stand after every id of before, so a group can hold a run at the end of the table too."""
    runs = []
    for i in ids:
        if runs and runs[-1][1] == i - 1:
            runs[-1] = (runs[-1][0], i)
        else:
            runs.append((i, i))
    return runs


def source(rows):
    out = [BANNER, '#include "resources/ResourceCatalogue.h"\n\n#include <cstring>\n\nnamespace Tolo {\n\n']
    for row in rows:
        init = "0" if row["kind"] == "sound" else "nullptr"
        out.append("%s %s = %s;\n" % (CTYPE[row["kind"]], row["name"], init))
    out.append("\nvoid* const gResources[RESOURCE_ID_MAX] = {\n")
    out += ["    &%s,\n" % row["name"] for row in rows]
    out.append("};\n\nconst char* const gResourceNames[RESOURCE_ID_MAX] = {\n")
    out += ['    "%s",\n' % row["name"] for row in rows]
    out.append("};\n\nconst ResourceKind gResourceKinds[RESOURCE_ID_MAX] = {\n")
    out += ["    %s,\n" % KIND[row["kind"]] for row in rows]
    out.append("};\n\n")
    for group in GROUP_ORDER:
        runs = id_runs([int(r["id"]) for r in rows if r["group"] == group])
        if not runs:
            sys.exit('group "%s" is empty' % group)
        ranges = " &&\n           ".join("ExtractResourceRange(manager, %d, %d)" % run for run in runs)
        out.append("bool Extract%sResources(ResourceManager* manager) {\n"
                   "    return %s;\n}\n\n" % (group, ranges))
    out.append("bool ExtractResourcesByName(ResourceManager* manager, const char* name) {\n")
    for group in sorted(GROUP_ORDER):
        out.append('    if (std::strcmp(name, "%s") == 0)\n        return Extract%sResources(manager);\n' % (group, group))
    out.append("    return false;\n}\n\n} // namespace Tolo\n")
    return "".join(out)


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    rows = read(sys.argv[1])
    missing = [r["group"] for r in rows if r["group"] not in GROUP_ORDER]
    if missing:
        sys.exit("unknown group " + missing[0])
    write(os.path.join(sys.argv[2], "resources", "ResourceCatalogue.h"), header(rows))
    write(os.path.join(sys.argv[2], "resources", "ResourceCatalogueData.cpp"), source(rows))


if __name__ == "__main__":
    main()
