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

# The error list of a run as the generator saves it (LOG_ERROS.XML): the dataset XML format in
# Windows-1252, the six fields, one ROW per error (SEQ, STATUS "E", TIPO, ID, ERRO, SOLUCAO; an
# empty value leaves its attribute out), the declaration and the packet on one line, CR LF at the end.
def log_erros(path, rows):
    def attr(v):
        return (v.replace('&', '&amp;').replace('<', '&lt;').replace('>', '&gt;').replace('"', '&quot;')
                 .replace("'", '&apos;'))
    out = ('<?xml version="1.0" encoding="windows-1252" standalone="yes"?>  <DATAPACKET Version="2.0"><METADATA>'
           '<FIELDS><FIELD attrname="SEQ" fieldtype="i4"/><FIELD attrname="STATUS" fieldtype="string" '
           'SUBTYPE="FixedChar" WIDTH="1"/><FIELD attrname="TIPO" fieldtype="string" SUBTYPE="FixedChar" '
           'WIDTH="60"/><FIELD attrname="ID" fieldtype="string" SUBTYPE="FixedChar" WIDTH="60"/><FIELD '
           'attrname="ERRO" fieldtype="string" SUBTYPE="FixedChar" WIDTH="256"/><FIELD attrname="SOLUCAO" '
           'fieldtype="bin.hex" SUBTYPE="Text"/></FIELDS><PARAMS/></METADATA><ROWDATA>')
    for seq, tipo, id_, erro, solucao in rows:
        out += '<ROW SEQ="%d" STATUS="E"' % seq
        for nome, valor in (('TIPO', tipo), ('ID', id_), ('ERRO', erro), ('SOLUCAO', solucao)):
            if valor:
                out += ' %s="%s"' % (nome, attr(valor))
        out += '/>'
    out += '</ROWDATA></DATAPACKET>\r\n'
    os.makedirs(os.path.dirname(path), exist_ok=True)
    open(path, 'wb').write(out.encode('cp1252'))
