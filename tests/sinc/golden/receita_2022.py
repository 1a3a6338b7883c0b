# The expected files of tests/sinc/golden/receita_2022_b1_g1: the values below are typed from the
# 2022 revenue, extra-budget and transfer element tables for the rows of
# tests/sinc/fixtures/sinc2022_receita.sql (group 1, first bimester); this script only frames them
# (declaration, indentation, CR LF) so that each file is written the same way by hand.
# Run: python3 tests/sinc/golden/receita_2022.py tests/sinc/golden
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sinc_golden import write

F = lambda name: os.path.join(sys.argv[1], 'receita_2022_b1_g1', '2022_01_06346178000175_' + name)
PREF, CAMARA, FUNDO = '06346178000175', '11825436000136', '14402987000185'
ALFA, JOAO = '12345678000195', '12345678909'

ro = lambda cnpj, cod, tl, tipo, fonte, valor: [('cnpj_ug',cnpj),('cod_receita_orcamentaria',cod),('tipo_lancamento_rec_orc',tl),('competencia','022022'),('tipo_receita',tipo),('fonte_recurso',fonte),('valor',valor)]
write(F('receita_orcamentaria.xml'), 'receitas_orcamentarias', 'receita_orcamentaria', [
 ro(PREF,'11125001','O','1','0001','25000.50'), ro(PREF,'11125001','X','2','0001','4000.00'), ro(FUNDO,'17189911','O','1','1002','100000.00')])

re_ = lambda cnpj, conta, tl, data, credor, tipo, hist, fonte, valor: [('cnpj_ug',cnpj),('cod_conta_contabil',conta),('tipo_lancamento_extra',tl),('data_lancamento_extra',data),('credor',credor),('tipo_receita_extra',tipo),('historico',hist),('fonte_recurso',fonte),('valor',valor)]
write(F('receita_extraorcamentaria.xml'), 'receitas_extraorcamentarias', 'receita_extraorcamentaria', [
 re_(PREF,'218810199','A','2022-01-05',JOAO,'OO','CAUCAO RECEBIDA','0001','1000.00'),
 re_(PREF,'218810199','D','2022-01-20',ALFA,'OO','DEVOLUCAO DE CAUCAO','0001','150.50'),
 re_(PREF,'218810102','X','2022-02-01','','CO','ESTORNO CONSIGNACAO','0001','80.00'),
 re_(FUNDO,'218910101','A','2022-02-28',ALFA,'OO','RETENCAO ISS','1002','300.00')])

de = lambda cnpj, conta, tl, data, credor, tipo, rp, hist, cpf, fonte, valor: [('cnpj_ug',cnpj),('cod_conta_contabil',conta),('tipo_lancamento_extra',tl),('data_lancamento_extra',data),('credor',credor),('tipo_despesa_extra',tipo),('numero_rp',rp),('numero_empenho_rp',rp),('historico',hist),('cpf_ordenador',cpf),('fonte_recurso',fonte),('valor',valor)]
write(F('despesa_extraorcamentaria.xml'), 'despesas_extraorcamentarias', 'despesa_extraorcamentaria', [
 de(PREF,'631100000','O','2022-01-18',ALFA,'RP','02021000123','RESTO A PAGAR 2021','99988877766','0001','2500.00'),
 de(PREF,'218810102','O','2022-02-02',JOAO,'CO','','CONSIGNACAO BANCO','99988877766','0001','400.00'),
 de(PREF,'218810102','O','2022-02-02',JOAO,'CO','','CONSIGNACAO BANCO','99988877766','0001','200.00'),
 de(FUNDO,'218910101','X','2022-02-10','','OO','','ISS RETIDO','44477700083','1002','10.00')])

# data_documento is the payment split's date: the invoice's own date is not written.
pe = lambda cnpj, tl, data, credor, tipo, rp, cod, chave, num, vdoc, npag, cpf, fonte, valor: [('cnpj_ug',cnpj),('tipo_lancamento_extra',tl),('data_lancamento_extra',data),('credor',credor),('tipo_despesa_extra',tipo),('numero_rp',rp),('numero_empenho_rp',rp),('cod_documento',cod),('chave_nfe',chave),('numero_documento',num),('data_documento',data),('valor_documento',vdoc),('numero_pagamento_extra',npag),('data_pagamento_extra',data),('cpf_ordenador',cpf),('fonte_recurso',fonte),('valor',valor)]
write(F('pagamento_extraorcamentario.xml'), 'pagamentos_extraorcamentarios', 'pagamento_extraorcamentario', [
 pe(PREF,'O','2022-01-18',ALFA,'RP','02021000123','00','','','0.00','00000601','99988877766','0001','2500.00'),
 pe(PREF,'O','2022-02-02',JOAO,'OO','','99','','77','600.00','00000602','99988877766','0001','600.00'),
 pe(FUNDO,'X','2022-02-10','','OO','','00','','','0.00','00000603','44477700083','1002','10.00')])

rp = lambda orig, dest, doc, data, tipo, hist, cpf, fonte, valor: [('cnpj_transferidor',orig),('cnpj_recebedor',dest),('id_documento',doc),('tipo_termo',''),('numero_termo',''),('data_repasse',data),('tipo_repasse',tipo),('historico',hist),('cpf_ordenador',cpf),('fonte_recurso',fonte),('valor',valor)]
# The transfers without expense ficha have no liquidating officer: cpf_ordenador goes empty (never
# eleven zeros), named, and the file is refused.
write(F('repasse.xml'), 'repasses', 'repasse', [
 rp(CAMARA,PREF,'JAN2022','2022-01-28','1','Devolucao de saldo','','0001','1200.00'),
 rp(PREF,CAMARA,'FEV2022','2022-02-12','2','Duodecimo da Camara - fevereiro','11144477735','0001','95000.00'),
 rp(FUNDO,CAMARA,'FEV2022','2022-02-20','6','Repasse entre fundos','','1002','500.00')])
