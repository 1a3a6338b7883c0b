# The expected files of tests/sinc/golden/despesa_2022_b1_g1: the values below are typed from the
# 2022 commitment, liquidation and payment element tables for the rows of
# tests/sinc/fixtures/sinc2022_despesa.sql (group 1, first bimester); this script only frames them
# (declaration, indentation, CR LF) so that each file is written the same way by hand.
# Run: python3 tests/sinc/golden/despesa_2022.py tests/sinc/golden
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sinc_golden import write

F = lambda name: os.path.join(sys.argv[1], 'despesa_2022_b1_g1', '2022_01_06346178000175_' + name)
PREF, FUNDO = '06346178000175', '14402987000185'
ORD1, ORD3 = '99988877766', '44477700083'
cls1 = [('cod_funcao','04'),('cod_subfuncao','122'),('cod_programa','0010'),('cod_acao','2001')]
cls3 = [('cod_funcao','10'),('cod_subfuncao','301'),('cod_programa','0020'),('cod_acao','2002')]

e1_fim = [('cod_natureza_despesa','319011'),('numero_empenho','02022000001'),('tipo_empenho','G'),('data_empenho','2022-01-05'),('historico','FOLHA DE JANEIRO'),('tipo_meta','6'),('cpf_ordenador',ORD1),('fonte_recurso','0001'),('valor','10000.00')]
write(F('empenho_folha.xml'), 'empenhos_folha', 'empenho_folha', [[('cnpj_ug',PREF),('cod_uo','0201')] + cls1 + e1_fim])

write(F('empenho_contrato.xml'), 'empenhos_contrato', 'empenho_contrato', [
 [('cnpj_ug',PREF),('cod_uo','0201'),('id_contratacao','0000001234'),('id_contrato','0000000077'),('credor','06346178000175')] + cls1 + e1_fim,
 [('cnpj_ug',FUNDO),('cod_uo','0206'),('id_contratacao','0000001234'),('id_contrato','0000000077'),('credor','12345678909')] + cls3 +
 [('cod_natureza_despesa','339039'),('numero_empenho','02022000005'),('tipo_empenho','E'),('data_empenho','2022-02-01'),('historico','MANUTENCAO'),('tipo_meta','0'),('cpf_ordenador',ORD3),('fonte_recurso','1002'),('valor','1500.00')],
])

def outro(cnpj, uo, idc, credor, cls, nat, num, tipo, data, hist, meta, cpf, fonte, valor):
    return [('cnpj_ug',cnpj),('cod_uo',uo),('id_contratacao',idc),('credor',credor)] + cls + [('cod_natureza_despesa',nat),('numero_empenho',num),('tipo_empenho',tipo),('data_empenho',data),('historico',hist),('tipo_meta',meta),('cpf_ordenador',cpf),('fonte_recurso',fonte),('valor',valor)]
# The health fund's commitment 4 has a creditor without document and a type the court does not know:
# named, and the other-commitment, other-liquidation and other-payment files are refused (a refused
# file's records are compared as the writer wrote them).
write(F('empenho_outros.xml'), 'empenhos_outros', 'empenho_outros', [
 outro(PREF,'0201','0','12345678000195',cls1,'339039','02022000002','O','2022-01-20','SERVICOS DE LIMPEZA 1 LOTE','3',ORD1,'0001','5000.00'),
 outro(PREF,'0201','0','12345678000195',cls1,'339039','02022000003','A','2022-02-10','NADA INFORMADO','7',ORD1,'0001','1000.00'),
 outro(FUNDO,'0206','555','',cls3,'339030','02022000004','','2022-02-15','COMBUSTIVEL','0',ORD3,'1002','800.00'),
 outro(PREF,'0201','0','12345678000195',cls1,'339039','02022000008','O','2022-01-12','RETENCAO','7',ORD1,'0001','50.00'),
])

write(F('liquidacao_folha.xml'), 'liquidacoes_folha', 'liquidacao_folha', [
 [('cnpj_ug',PREF),('cod_uo','0201'),('id_folha','000123'),('numero_empenho','02022000001'),('tipo_empenho','G'),('data_empenho','2022-01-05'),('numero_liquidacao','00000001'),('tipo_liquidacao','O'),('data_liquidacao','2022-01-31'),('cod_subelemento_despesa','01'),('cpf_ordenador',ORD1),('valor','10000.00')]])

def liq(cnpj, uo, emp, tipo, demp, num, tl, dl, sub, cpf, valor):
    return [('cnpj_ug',cnpj),('cod_uo',uo),('numero_empenho',emp),('tipo_empenho',tipo),('data_empenho',demp),('numero_liquidacao',num),('tipo_liquidacao',tl),('data_liquidacao',dl),('cod_subelemento_despesa',sub),('cpf_ordenador',cpf),('valor',valor)]
write(F('liquidacao_outros.xml'), 'liquidacoes_outros', 'liquidacao_outros', [
 liq(PREF,'0201','02022000002','O','2022-01-20','00000001','O','2022-01-25','99',ORD1,'3000.00'),
 liq(PREF,'0201','02022000002','O','2022-01-20','00000002','O','2022-02-05','99',ORD1,'2000.00'),
 liq(PREF,'0201','02022000002','O','2022-01-20','00000002','X','2022-02-07','99',ORD1,'2000.00'),
 liq(FUNDO,'0206','02022000005','E','2022-02-01','00000001','O','2022-02-10','99',ORD3,'1500.00'),
 liq(FUNDO,'0206','02022000004','','2022-02-15','12345678','O','2022-02-20','00',ORD3,'800.00'),
])

write(F('pagamento_folha.xml'), 'pagamentos_folha', 'pagamento_folha', [
 [('cnpj_ug',PREF),('cod_uo','0201'),('numero_empenho','02022000001'),('data_empenho','2022-01-05'),('numero_liquidacao','00000001'),('data_liquidacao','2022-01-31'),('cod_subelemento_despesa','01'),('tipo_despesa','DP'),('parcela','01/12'),('data_pagamento','2022-02-01'),('numero_pagamento','00000501'),('tipo_pagamento','O'),('cpf_ordenador',ORD1),('fonte_recurso','0001'),('valor','9000.00')]])

def pag(cnpj, uo, emp, demp, liq, dliq, sub, credor, cod, chave, ndoc, ddoc, vdoc, parc, dpag, npag, cpf, fonte, valor):
    return [('cnpj_ug',cnpj),('cod_uo',uo),('numero_empenho',emp),('data_empenho',demp),('numero_liquidacao',liq),('data_liquidacao',dliq),('cod_subelemento_despesa',sub),('credor',credor),('cod_documento',cod),('chave_nfe',chave),('numero_documento',ndoc),('data_documento',ddoc),('valor_documento',vdoc),('parcela',parc),('data_pagamento',dpag),('numero_pagamento',npag),('tipo_pagamento','O'),('cpf_ordenador',cpf),('fonte_recurso',fonte),('valor',valor)]
# A payment without fiscal document (code 00) has neither its number nor its date.
write(F('pagamento_outros.xml'), 'pagamentos_outros', 'pagamento_outros', [
 pag(PREF,'0201','02022000002','2022-01-20','00000001','2022-01-25','99','12345678000195','55','21220106346178000175550010000010011000010010','1001','2022-01-24','3000.00','01/02','2022-01-28','00000002',ORD1,'0001','3000.00'),
 pag(PREF,'0201','02022000002','2022-01-20','00000002','2022-02-05','99','12345678000195','00','','','','0.00','02/02','2022-02-06','00000003',ORD1,'0001','2000.00'),
 pag(FUNDO,'0206','02022000004','2022-02-15','12345678','2022-02-20','00','','00','','','','0.00','12/01','2022-02-25','12345678',ORD3,'1002','800.00'),
])
