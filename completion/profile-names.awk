# SPDX-License-Identifier: GPL-3.0-or-later
# Prints the names of the profiles stored in Brindlewick.ini, in slot order,
# as the program reads them: the groups "Profile A" to "Profile T" whose key
# Active is not 0; group and key names match in any letter case, and the
# first copy of a group or key counts. The shells feed it only the group
# lines and the Name and Active keys, since the record of a rename run may
# make the file large.
{ sub(/\r$/, ""); sub(/^\357\273\277/, "") }
/^[^=]*\[/ {
    line = $0
    sub(/^[^[]*\[/, "", line)
    end = index(line, "]")
    group = ""
    if (end > 0) {
        name = tolower(substr(line, 1, end - 1))
        gsub(/^[ \t]+|[ \t]+$/, "", name)
        if (!(name in seen)) { seen[name] = 1; group = name }
    }
    next
}
group ~ /^profile [a-t]$/ {
    key = tolower(substr($0, 1, index($0, "=") - 1))
    gsub(/^[ \t]+|[ \t]+$/, "", key)
    if (!((group, key) in stored)) stored[group, key] = substr($0, index($0, "=") + 1)
}
END {
    for (slot = 1; slot <= 20; slot++) {
        group = "profile " substr("abcdefghijklmnopqrst", slot, 1)
        if (stored[group, "active"] + 0 != 0 && stored[group, "name"] != "") print stored[group, "name"]
    }
}
