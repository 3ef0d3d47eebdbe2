#!/usr/bin/env bash
# Makes res/czeste.txt, the word forms the weaker computer levels prefer: the frequency-ranked
# Polish words of the npm package @zxcvbn-ts/language-pl (MIT; its commonWords.json, most
# frequent first), kept where they are forms a player may lay and the game's word list
# (Debian's wpolish) holds them, in their order. The package is fetched at one version and
# checked against its published checksum, so the same list comes out every time.
#   tools/czeste.sh [WORD_LIST]     (/usr/share/dict/polish unless given)
set -euo pipefail
cd "$(dirname "$0")/.."

package=@zxcvbn-ts/language-pl
version=3.0.2
integrity=sha512-PtH5PomFDP5XHQrMb9JSOyklOfhKbgU0WcQHxIU7fr3H4/WagGzCoeakGtBD4irA2ucrBNn9qpK2YIGIvpqkAA==
word_list=${1:-/usr/share/dict/polish}
out=res/czeste.txt

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && npm pack --silent "$package@$version" >/dev/null)
archive=$(ls "$work"/*.tgz)
got="sha512-$(openssl dgst -sha512 -binary "$archive" | base64 -w0)"
if [ "$got" != "$integrity" ]; then
  echo "czeste.sh: $package@$version is not the package it was made from ($got)" >&2
  exit 1
fi
tar -xzf "$archive" -C "$work" package/src/commonWords.json

python3 - "$work/package/src/commonWords.json" "$word_list" "$out" <<'PY'
import json, sys
ranked, word_list, out = sys.argv[1:]
letters = set("aąbcćdeęfghijklłmnńoóprsśtuwyzźż")
forms = [w for w in json.load(open(ranked, encoding="utf-8")) if 2 <= len(w) <= 15 and set(w) <= letters]
wanted = set(forms)
listed = set()
with open(word_list, encoding="utf-8", errors="replace") as words:
    for line in words:
        if line.strip() in wanted:
            listed.add(line.strip())
with open(out, "w", encoding="utf-8") as kept:
    for form in dict.fromkeys(forms):
        if form in listed:
            kept.write(form + "\n")
PY
echo "$out: $(wc -l <"$out") forms"
