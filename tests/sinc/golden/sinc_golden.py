# The framing of the hand-typed SINC 2022 expected files: declaration, the root at 0, records at 4,
# elements at 8 (value escaped as XML character data), CR LF, UTF-8 without byte-order mark (with
# one when bom is set, as 2021 wants).
import os

def write(path, root, rec, records, bom=False):
    lines = ['<?xml version="1.0" encoding="UTF-8" standalone="yes"?>', '<%s>' % root]
    for r in records:
        lines.append('    <%s>' % rec)
        for k, v in r:
            v = v.replace('&', '&amp;').replace('<', '&lt;').replace('>', '&gt;')
            lines.append('        <%s>%s</%s>' % (k, v, k))
        lines.append('    </%s>' % rec)
    lines.append('</%s>' % root)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    open(path, 'wb').write((b'\xef\xbb\xbf' if bom else b'') + ('\r\n'.join(lines) + '\r\n').encode('utf-8'))
